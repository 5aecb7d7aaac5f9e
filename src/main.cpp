#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName(QStringLiteral("Orvane"));
    QCoreApplication::setApplicationName(QStringLiteral("Courtlog"));
    QTextStream(stderr) << "Courtlog: the libraries are built, but the application window is not there yet.\n"
                           "Run 'make test' to build and check what exists so far.\n";
    return 0;
}
