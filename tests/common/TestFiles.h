#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTest>

// Writes `bytes` as the whole file at `path`; a file that cannot be written fails the running test.
inline void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
    QCOMPARE(file.write(bytes), bytes.size());
}

// The whole file at `path`; "<missing>" when it cannot be read, so that a missing file never passes for
// an empty one.
inline QByteArray ReadFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArrayLiteral("<missing>");
}
