// helplens: the help viewer of Courtlog. It shows the Markdown page named on its command line and,
// while it runs, every page the application sends it.
#include "HelpLensWindow.h"
#include "app/HelplensRecord.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Helplens"));
    QApplication::setOrganizationName(QStringLiteral("Orvane"));
    HelpLensWindow window(HelplensRecord::ServerName());
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1) window.showPage(arguments.at(1));
    window.show();
    return QApplication::exec();
}
