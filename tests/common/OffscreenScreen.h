#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// A screen of the given size for a test program without a display: on the offscreen platform the
// program's one screen is described in a file the platform reads at start-up. Made before the
// application object and kept while it lives.
class TOffscreenScreen {
public:
    TOffscreenScreen(int width, int height) {
        if (qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("offscreen")) return;
        const QString config = m_folder.filePath(QStringLiteral("screen.json"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return;
        file.write(QStringLiteral("{\"screens\": [{\"name\": \"Laptop\", \"x\": 0, \"y\": 0, \"width\": %1, "
                                  "\"height\": %2, \"logicalDpi\": 96, \"logicalBaseDpi\": 96, \"dpr\": 1}]}")
                       .arg(width)
                       .arg(height)
                       .toUtf8());
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    }

private:
    QTemporaryDir m_folder;
};
