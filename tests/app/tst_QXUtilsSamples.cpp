#include "app/shell/QXUtils.h"
#include "platform/Exceptions.h"

#include "../common/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <zip.h>

namespace {

// One entry of a test archive: a name, its bytes, and whether it is stored as a symbolic link.
struct TZipEntry {
    QString Name;
    QByteArray Content;
    bool Link = false;
};

// Writes the entries as a zip archive; libzip keeps every name as given, hostile ones too.
void writeZip(const QString& fileName, const QList<TZipEntry>& entries) {
    int error = 0;
    zip_t* archive = zip_open(QFile::encodeName(fileName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    QVERIFY(archive);
    for (const TZipEntry& entry : entries) {
        const QByteArray name = entry.Name.toUtf8();
        if (entry.Name.endsWith(u'/')) {
            QVERIFY(zip_dir_add(archive, name.constData(), ZIP_FL_ENC_UTF_8) >= 0);
            continue;
        }
        // the source copies the bytes, which libzip reads when the archive is closed
        zip_source_t* source =
            zip_source_buffer(archive, entry.Content.constData(), zip_uint64_t(entry.Content.size()), 0);
        QVERIFY(source);
        const zip_int64_t index = zip_file_add(archive, name.constData(), source, ZIP_FL_ENC_UTF_8);
        QVERIFY(index >= 0);
        if (entry.Link)
            QCOMPARE(zip_file_set_external_attributes(archive, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX,
                                                      zip_uint32_t(S_IFLNK | 0777) << 16),
                     0);
    }
    QCOMPARE(zip_close(archive), 0);
}

// Every file and folder below the folder, relative to it, sorted.
QStringList tree(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        names << QDir(folder).relativeFilePath(it.next());
    names.sort();
    return names;
}

} // namespace

class TestQXUtilsSamples : public QObject {
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_archive;
    QString m_target;

private slots:
    void init() {
        QVERIFY(m_dir.isValid());
        m_archive = m_dir.filePath(QStringLiteral("Samples.zip"));
        // the target sits two levels down, so ".." steps have somewhere to land
        m_target = m_dir.filePath(QStringLiteral("docs/Courtlog"));
    }
    void cleanup() {
        QVERIFY(m_dir.remove());
        QVERIFY(QDir().mkpath(m_dir.path()));
    }

    void extractsFilesAndFolders() {
        // the documents' content is written whole, including a file larger than one read
        const QByteArray large(100000, 'x');
        writeZip(m_archive, {{"Final.qxgame", "<game/>"},
                             {"Teams/", {}},
                             {"Teams/Logos/Home.svg", "<svg/>"},
                             {"Big.bin", large}});
        QXUtils::ExtractZipArchive(m_archive, m_target);
        QCOMPARE(tree(m_target),
                 (QStringList{"Big.bin", "Final.qxgame", "Teams", "Teams/Logos", "Teams/Logos/Home.svg"}));
        QCOMPARE(ReadFile(m_target + "/Final.qxgame"), QByteArray("<game/>"));
        QCOMPARE(ReadFile(m_target + "/Teams/Logos/Home.svg"), QByteArray("<svg/>"));
        QCOMPARE(ReadFile(m_target + "/Big.bin"), large);
    }

    void overwritesAnEarlierCopy() {
        QVERIFY(QDir().mkpath(m_target));
        WriteFile(m_target + "/Final.qxgame", "old and longer content");
        writeZip(m_archive, {{"Final.qxgame", "new"}});
        QXUtils::ExtractZipArchive(m_archive, m_target);
        QCOMPARE(ReadFile(m_target + "/Final.qxgame"), QByteArray("new"));
    }

    void refusesHostileArchives_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("link");
        QTest::newRow("parent step") << "../escaped.txt" << false;
        QTest::newRow("parent step inside a path") << "Teams/../../escaped.txt" << false;
        QTest::newRow("parent steps to the root") << "../../../../../../../../tmp/escaped.txt" << false;
        QTest::newRow("backslash parent step") << "..\\escaped.txt" << false;
        QTest::newRow("absolute name") << m_dir.filePath("escaped.txt") << false;
        QTest::newRow("drive name") << "C:/escaped.txt" << false;
        QTest::newRow("symbolic link") << "link-to-outside" << true;
        // Qt reads ":name" as one of its resources, an absolute name that lands in the current folder
        QTest::newRow("resource name") << ":escaped.txt" << false;
        QTest::newRow("resource folder") << ":dir/inner.txt" << false;
    }
    void refusesHostileArchives() {
        QFETCH(QString, name);
        QFETCH(bool, link);
        // the harmless entry comes first: nothing is written when any entry is refused
        writeZip(m_archive,
                 {{"Final.qxgame", "<game/>"}, {name, link ? m_dir.path().toUtf8() : "evil", link}});
        // the program runs from a folder of its own: a name that escapes lands there, and is seen
        const QString work = m_dir.filePath(QStringLiteral("work"));
        QVERIFY(QDir().mkpath(work));
        const QString started = QDir::currentPath();
        QVERIFY(QDir::setCurrent(work));
        const auto back = qScopeGuard([&started] { QDir::setCurrent(started); });
        const QStringList before = tree(m_dir.path());
        try {
            QXUtils::ExtractZipArchive(m_archive, m_target);
            QFAIL("the archive was unpacked");
        } catch (const EInOutError& e) {
            QVERIFY2(e.Message().contains(u'"' + name + u'"'), qPrintable(e.Message()));
        }
        QCOMPARE(tree(m_dir.path()), before);
        QVERIFY(!QFile::exists("/tmp/escaped.txt") || ReadFile("/tmp/escaped.txt") != "evil");
    }

    void neverFollowsALinkInTheTarget() {
        // a link already in the folder that leads out of it is not followed, at any step
        const QString outside = m_dir.filePath(QStringLiteral("outside"));
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QDir().mkpath(m_target));
        QVERIFY(QFile::link(outside, m_target + "/Teams"));
        QVERIFY(QFile::link(outside + "/file.txt", m_target + "/Final.qxgame"));
        for (const QString& name : {QStringLiteral("Teams/Home.svg"), QStringLiteral("Teams/Logos/"),
                                    QStringLiteral("Final.qxgame")}) {
            writeZip(m_archive, {{name, "evil"}});
            QVERIFY_THROWS_EXCEPTION(EInOutError, QXUtils::ExtractZipArchive(m_archive, m_target));
            QCOMPARE(tree(outside), QStringList());
        }
    }

    void reportsUnreadableArchives_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fragment");
        QTest::newRow("missing") << QByteArray() << "not found";
        QTest::newRow("not a zip") << QByteArray("plain text, not an archive") << "Samples.zip";
    }
    void reportsUnreadableArchives() {
        QFETCH(QByteArray, content);
        QFETCH(QString, fragment);
        if (!content.isEmpty()) WriteFile(m_archive, content);
        try {
            QXUtils::ExtractZipArchive(m_archive, m_target);
            QFAIL("no error");
        } catch (const EInOutError& e) {
            QVERIFY2(e.Message().contains(fragment), qPrintable(e.Message()));
        }
        QVERIFY(!QFileInfo::exists(m_target));
    }

    // An archive beyond the bounds is refused before anything is written: by the number of its
    // entries, or by the bytes its entries say they unpack to (some hundred kilobytes of zeros that
    // unpack to more than the program's bound).
    void boundsWhatAnArchiveUnpacksTo_data() {
        QTest::addColumn<qint64>("maxEntries");
        QTest::addColumn<qint64>("entries");
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<QString>("message");
        const QXUtils::TZipLimits limits;
        QTest::newRow("too many entries")
            << qint64(4) << qint64(5) << qint64(0) << "the archive holds more than 4 entries";
        QTest::newRow("too many bytes") << limits.MaxEntries << qint64(1) << limits.MaxTotalBytes + 1
                                        << "the archive's content is larger than 268435456 bytes";
    }
    void boundsWhatAnArchiveUnpacksTo() {
        QFETCH(qint64, maxEntries);
        QFETCH(qint64, entries);
        QFETCH(qint64, bytes);
        QFETCH(QString, message);
        const QByteArray zeros(bytes, '\0');
        QList<TZipEntry> content;
        for (qint64 i = 0; i < entries; ++i)
            content.append({QStringLiteral("Game %1.qxgame").arg(i), i == 0 ? zeros : QByteArray()});
        writeZip(m_archive, content);
        QVERIFY(QFileInfo(m_archive).size() < qint64(2) * 1024 * 1024);
        QXUtils::TZipLimits limits;
        limits.MaxEntries = maxEntries;
        try {
            QXUtils::ExtractZipArchive(m_archive, m_target, limits);
            QFAIL("the archive was unpacked");
        } catch (const EInOutError& e) {
            QCOMPARE(e.Message(), QStringLiteral("Cannot unpack \"%1\": %2").arg(m_archive, message));
        }
        QVERIFY(!QFileInfo::exists(m_target));
    }

    // Exactly at both bounds an archive unpacks.
    void unpacksAtTheBounds() {
        writeZip(m_archive, {{"One.qxgame", QByteArray(600, 'a')}, {"Two.qxgame", QByteArray(400, 'b')}});
        QXUtils::ExtractZipArchive(m_archive, m_target, {2, 1000});
        QCOMPARE(tree(m_target), (QStringList{"One.qxgame", "Two.qxgame"}));
        QVERIFY_THROWS_EXCEPTION(EInOutError, QXUtils::ExtractZipArchive(m_archive, m_target, {1, 1000}));
        QVERIFY_THROWS_EXCEPTION(EInOutError, QXUtils::ExtractZipArchive(m_archive, m_target, {2, 999}));
    }

    void samplesComeFromTheSetupFolder() {
        QCOMPARE(QXUtils::GetSetupPath(), QCoreApplication::applicationDirPath() + "/../Setup/");
        // the build lays the sample archive out in the set-up folder beside bin/, as the installation has it
        QXUtils::ExtractSamples(m_target);
        QVERIFY(QFileInfo::exists(m_target + QStringLiteral("/Herons - Foxes.qxgame")));
    }
};

QTEST_GUILESS_MAIN(TestQXUtilsSamples)
#include "tst_QXUtilsSamples.moc"
