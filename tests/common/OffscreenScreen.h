#pragma once

#include <QByteArray>
#include <QFile>
#include <QList>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtGlobal>

// A screen of the given size for a test program without a display: on the offscreen platform the
// program's screens are described in a file the platform reads at start-up. Made before the
// application object and kept while it lives.
class TOffscreenScreen {
public:
    TOffscreenScreen(int width, int height) : TOffscreenScreen(QList<QSize>{QSize(width, height)}) {}
    // Screens side by side, left to right, the first one the primary: a window is looked at on each
    // by moving it there.
    explicit TOffscreenScreen(const QList<QSize>& sizes) {
        if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen")) return;
        const QString config = m_folder.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return;
        QStringList screens;
        int x = 0;
        for (const QSize& size : sizes) {
            screens << QStringLiteral(
                           "{\"name\": \"Screen %1\", \"x\": %2, \"y\": 0, \"width\": %3, "
                           "\"height\": %4, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}")
                           .arg(screens.size() + 1)
                           .arg(x)
                           .arg(size.width())
                           .arg(size.height());
            x += size.width();
        }
        file.write(
            (QStringLiteral("{\"screens\": [") + screens.join(QStringLiteral(", ")) + QStringLiteral("]}"))
                .toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    }

private:
    QTemporaryDir m_folder;
};

// The main() of a test of windows looked at on the two screens 768 pixels high the program meets most,
// side by side: the least it runs on (1024 wide, the primary) and the commonest laptop's (1366 wide),
// both at 96 dots per inch.
#define COURTLOG_TEST_MAIN_ON_COURTSIDE_SCREENS(TestClass)                                                   \
    int main(int argc, char* argv[]) {                                                                       \
        const TOffscreenScreen screens({QSize(1024, 768), QSize(1366, 768)});                                \
        QApplication app(argc, argv);                                                                        \
        QApplication::setAttribute(Qt::AA_Use96Dpi, true);                                                   \
        TestClass test;                                                                                      \
        QTEST_SET_MAIN_SOURCE_PATH                                                                           \
        return QTest::qExec(&test, argc, argv);                                                              \
    }
