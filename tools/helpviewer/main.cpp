// helplens: the help viewer of Courtlog. It shows the Markdown page named on its command line (with
// its own words in the scout's language, HelpLensTexts) and, while it runs, every page the application
// sends it.
#include "HelpLensBrowser.h"
#include "HelpLensWindow.h"
#include "app/help/HelplensRecord.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Helplens"));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    HelpLensWindow window(HelplensRecord::ServerName());
    // the page, and the viewer's own words in the scout's language
    QStringList page;
    window.setTexts(HelpLensTexts::FromArguments(QApplication::arguments().mid(1), &page));
    if (!page.isEmpty()) window.showPage(page.first());
    window.show();
    return QApplication::exec();
}
