/*
 * Exercises path macros, file copying, program starts and the chain of file openers against the
 * real system: its folders, its shell and temporary files. Expected paths are computed at run time
 * from the same Qt calls, since they differ from one machine to another. The dictionary path,
 * storage path and expand hook are shared by the whole process, so cleanup() clears them between
 * tests. Registered openers are not cleared, and their order depends on the order of registration.
 */
#include "core/NVWin32.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using namespace NVWin32;

namespace {

QString Expand(const QString& path) {
    // Starting from a marker shows whether the call wrote a result: the "empty" row expects an
    // empty string, which a call that did nothing would not give.
    QString result = QStringLiteral("untouched");
    ExpandPathMacros(0, path, result);
    return result;
}

QString Collapse(const QString& path) {
    QString result = path;
    // The path is changed in place, so one that matches no macro comes back as it went in.
    CollapsePathMacros(0, result);
    return result;
}

QString AppDir() {
    return QCoreApplication::applicationDirPath();
}
QString Docs() {
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}
QString Temp() {
    return QDir::tempPath();
}

// Remembers the files it was asked to open; answers as it was told to.
class RecordingOpener : public IFileOpener {
public:
    // The log is held by reference and must outlive any call to OpenFile; the test shares one log
    // among its openers to see the order across them.
    RecordingOpener(QString name, bool answer, QStringList& log)
        : m_name(std::move(name)), m_answer(answer), m_log(log) {}
    bool OpenFile(QObject*, WindowHandle, QObject*, const QString& fileName) override {
        // Logged before answering, so an opener that declines leaves a trace too.
        m_log.append(m_name + u':' + fileName);
        return m_answer;
    }

private:
    QString m_name;
    bool m_answer;
    QStringList& m_log;
};

} // namespace

class TestNVWin32 : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs this after each test function and each data row. A storage path left behind
    // could otherwise claim a folder in a later collapse test.
    void cleanup() {
        SetDictionaryPath(QString());
        SetStoragePath(QString());
        SetExpandPathHook(nullptr);
    }

    // --- path macros ---------------------------------------------------------------------

    void expand_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("app, one separator") << "{app}\\Images" << AppDir() + "/Images";
        QTest::newRow("any case") << "{APP}/Images" << AppDir() + "/Images";
        // {userdocs} stands first in the text, yet {app} is the one replaced. The other macro
        // stays as plain text, because one call expands a single macro.
        QTest::newRow("first in the table wins") << "{userdocs}\\{app}\\x"
                                                 << "{userdocs}/" + AppDir() + "/x";
        QTest::newRow("only one occurrence") << "{app}/{app}" << AppDir() + "/{app}";
        QTest::newRow("documents in capitals") << "{USERDOCS}\\Games" << Docs() + "/Games";
        QTest::newRow("temp loses its separator") << "{UserTemp}\\f.txt" << Temp() + "/f.txt";
        // A macro with no value is replaced by nothing, which leaves the separator at the front.
        // The row relies on the dictionary path being empty.
        QTest::newRow("empty dictionary") << "{Dictionary}\\x"
                                          << "/x";
        QTest::newRow("no folder here") << "{printers}\\x"
                                        << "/x";
        // The parent step is resolved after expansion: with the program in /opt/t/bin the result
        // is /opt/t/Images.
        QTest::newRow("parent folder resolved")
            << "{app}\\..\\Images" << QDir::cleanPath(AppDir() + "/..") + "/Images";
        QTest::newRow("no macro") << "a\\b.txt"
                                  << "a/b.txt";
        QTest::newRow("empty") << ""
                               << "";
    }
    void expand() {
        QFETCH(QString, path);
        QFETCH(QString, expanded);
        QCOMPARE(Expand(path), expanded);
    }

    void expandSettingsAndHook() {
        // The setting ends in a slash and the path goes on with a separator, but the result must
        // have just one between them.
        SetStoragePath(QStringLiteral("/data/store/"));
        SetDictionaryPath(QStringLiteral("C:\\dict"));
        QCOMPARE(Expand(QStringLiteral("{StoragePath}\\games")), QStringLiteral("/data/store/games"));
        QCOMPARE(Expand(QStringLiteral("{DictionaryPath}\\x")), QStringLiteral("C:/dict/x"));

        QStringList asked;
        // The lambda refers to a local list, so the hook must not be called once this function has
        // returned; cleanup() removes it.
        SetExpandPathHook([&asked](WindowHandle, const QString& path, QString& result) {
            asked.append(path);
            result = QStringLiteral("/hooked/") + path;
        });
        QCOMPARE(Expand(QStringLiteral("plain")), QStringLiteral("/hooked/plain"));
        QCOMPARE(Expand(QStringLiteral("{app}/x")), AppDir() + QStringLiteral("/x"));
        // The hook was asked about "plain" alone. The path with {app} was settled by the macro
        // table and did not reach it.
        QCOMPARE(asked, QStringList{QStringLiteral("plain")});
    }

    void collapse_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("collapsed");
        // A collapsed path gains a closing slash, even when the input had none; a path that
        // matches nothing stays exactly as it was.
        QTest::newRow("documents") << Docs() + "/Games"
                                   << "{userdocs}/Games/";
        QTest::newRow("documents with backslashes")
            << QString(Docs() + "/Games").replace(u'/', u'\\') << "{userdocs}/Games/";
        QTest::newRow("temp") << Temp() + "/a/"
                              << "{UserTemp}/a/";
        QTest::newRow("the folder itself") << Docs() << "{userdocs}/";
        QTest::newRow("under no macro") << "/nowhere/x"
                                        << "/nowhere/x";
        QTest::newRow("names are exact") << Docs().toUpper() + "/x" << Docs().toUpper() + "/x";
    }
    void collapse() {
        QFETCH(QString, path);
        QFETCH(QString, collapsed);
        // Without a documents folder of its own, {userdocs} cannot be told from the home folder
        // and the expected texts would not hold.
        if (Docs().isEmpty() || Docs() == QDir::homePath()) QSKIP("no documents folder of its own here");
        QCOMPARE(Collapse(path), collapsed);
        // Only collapsed rows make the round trip. cleanPath drops a closing slash, so one is
        // added to match what collapsing appended.
        if (collapsed.startsWith(u'{')) // and back again
            QCOMPARE(Expand(collapsed), QDir::cleanPath(QString(path).replace(u'\\', u'/')) + u'/');
    }

    // The first leading folder that is a macro's decides; for one folder, the first macro in the table.
    void collapseTriesAppFirst() {
        // A shorter leading folder is tried before a longer one, so a build under the temp folder
        // would collapse to {UserTemp} instead of {app}.
        if (AppDir().startsWith(Temp() + u'/') || AppDir().startsWith(Docs() + u'/'))
            QSKIP("the executable lies under another macro's folder here");
        // Now two macros name the same folder, and the order of the table has to decide between
        // them.
        SetStoragePath(AppDir());
        QCOMPARE(Collapse(AppDir() + QStringLiteral("/sub/deeper")), QStringLiteral("{app}/sub/deeper/"));
    }

    void collapseUsesSettings() {
        SetStoragePath(QStringLiteral("/data/store"));
        QCOMPARE(Collapse(QStringLiteral("/data/store/games")), QStringLiteral("{StoragePath}/games/"));
        // Matching goes by whole folder names: "/data/storehouse" begins with the text
        // "/data/store" but does not lie inside that folder.
        QCOMPARE(Collapse(QStringLiteral("/data/storehouse")), QStringLiteral("/data/storehouse"));
    }

    void specialFolders() {
        QString result = QStringLiteral("before");
        GetSpecialFolderPath(0, 10, result); // {userdocs}
        QCOMPARE(result, Docs());
        // Set again because the call above filled it. From here on the marker must survive, as an
        // index without a folder leaves the result alone.
        result = QStringLiteral("before");
        GetSpecialFolderPath(0, 6, result); // {internet}: no folder
        QCOMPARE(result, QStringLiteral("before"));
        GetSpecialFolderPath(0, 0, result); // {app} is no shell folder
        QCOMPARE(result, QStringLiteral("before"));
        // An index equal to the count is past the end of the table and must be ignored like the
        // others.
        GetSpecialFolderPath(0, PathMacroCount, result);
        QCOMPARE(result, QStringLiteral("before"));

        QVERIFY(GetUserTempPath().endsWith(u'/'));
        QCOMPARE(QDir::cleanPath(GetUserTempPath()), QDir::cleanPath(Temp()));
        QCOMPARE(GetDefaultInitialDir(), QString());
        QCOMPARE(GetDefaultImagesPath(), QString());
    }

    void fullPathName() {
        // The closing slash is kept while the parent step is resolved.
        QCOMPARE(FullPathName(QStringLiteral("/a/b/../c/")), QStringLiteral("/a/c/"));
        QCOMPARE(FullPathName(QStringLiteral("\\a\\.\\b")), QStringLiteral("/a/b"));
        QCOMPARE(FullPathName(QStringLiteral("f.txt")), QDir::currentPath() + QStringLiteral("/f.txt"));
        // An empty name stays empty and does not become the current folder.
        QCOMPARE(FullPathName(QString()), QString());
    }

    // --- files and programs ------------------------------------------------------------------

    void copyFileTo() {
        QTemporaryDir dir;
        const QString source = dir.filePath(QStringLiteral("a.txt"));
        const QString dest = dir.filePath(QStringLiteral("b.txt"));
        QFile f(source);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("new");
        f.close();
        QFile d(dest);
        QVERIFY(d.open(QIODevice::WriteOnly));
        d.write("old content");
        d.close();

        // With overwriting off, an existing target makes the copy fail and keeps its content.
        QVERIFY(!CopyFileTo(source, dest, false));
        QVERIFY(d.open(QIODevice::ReadOnly));
        QCOMPARE(d.readAll(), QByteArray("old content"));
        d.close();

        QVERIFY(CopyFileTo(source, dest, true));
        QVERIFY(d.open(QIODevice::ReadOnly));
        // The new text is shorter than the old, so an exact match also proves that no tail of "old
        // content" remains.
        QCOMPARE(d.readAll(), QByteArray("new"));
        d.close();

        QVERIFY(!CopyFileTo(dir.filePath(QStringLiteral("missing")), dest, true));
        // Copying a file onto itself is refused even with overwriting on.
        QVERIFY(!CopyFileTo(source, source, true));
    }

    void executeProgram_data() {
        QTest::addColumn<QString>("commandLine");
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<bool>("succeeded");
        QTest::newRow("exit 0") << "sh -c \"exit 0\"" << int(ProgramRun::Finished) << 0 << true;
        QTest::newRow("exit 3") << "sh -c \"exit 3\"" << int(ProgramRun::Finished) << 3 << false;
        QTest::newRow("exit 1 is an exit code")
            << "sh -c \"exit 1\"" << int(ProgramRun::Finished) << 1 << false;
        // The exit code is 0 here although nothing ran, so a caller must look at the status before
        // trusting the code.
        QTest::newRow("missing program")
            << "/nonexistent/program --x" << int(ProgramRun::NotStarted) << 0 << false;
        QTest::newRow("empty command line") << "" << int(ProgramRun::NotStarted) << 0 << false;
        // The shell puts its own process number in place of $$ and kills itself, which ends the
        // run by a signal and not by an exit code.
        QTest::newRow("killed") << "sh -c \"kill -9 $$\"" << int(ProgramRun::Crashed) << 0 << false;
    }
    void executeProgram() {
        QFETCH(QString, commandLine);
        QFETCH(int, status);
        QFETCH(int, exitCode);
        QFETCH(bool, succeeded);
        // Starts at -1 so that the final 0 proves the call wrote it, including when the program
        // could not start.
        qint64 handle = -1;
        const ProgramRun run =
            ExecuteProgram(commandLine, ShowWindowMode::Hide, true, false, handle, QString());
        QCOMPARE(int(run.status), status);
        QCOMPARE(run.exitCode, exitCode);
        QCOMPARE(run.succeeded(), succeeded);
        QCOMPARE(handle, qint64(0));
    }

    void executeProgramInFolder() {
        QTemporaryDir dir;
        qint64 handle = 0;
        // The marker has a relative name, so it lands in the temporary folder only if the program
        // was started there.
        const ProgramRun run = ExecuteProgram(QStringLiteral("sh -c \"echo here > marker.txt\""),
                                              ShowWindowMode::Hide, true, false, handle, dir.path());
        QCOMPARE(run.status, ProgramRun::Finished);
        QVERIFY(QFile::exists(dir.filePath(QStringLiteral("marker.txt"))));

        // The shell itself exists; the missing working folder alone must prevent the start.
        const ProgramRun bad = ExecuteProgram(QStringLiteral("sh -c \"exit 0\""), ShowWindowMode::Hide, true,
                                              false, handle, dir.filePath(QStringLiteral("no/such/folder")));
        QCOMPARE(bad.status, ProgramRun::NotStarted);
    }

    // Without waiting, or when the handle is kept, the call comes back at once.
    void executeProgramWithoutWaiting() {
        qint64 handle = -1;
        ProgramRun run =
            ExecuteProgram(QStringLiteral("true"), ShowWindowMode::Hide, false, false, handle, QString());
        QCOMPARE(run.status, ProgramRun::Started);
        // A started program counts as success, though its exit code is not known yet.
        QVERIFY(run.succeeded());
        QCOMPARE(handle, qint64(0));

        // Both waiting and keeping the handle are asked for, and keeping wins: the status is
        // Started, not Finished.
        run = ExecuteProgram(QStringLiteral("true"), ShowWindowMode::Hide, true, true, handle, QString());
        QCOMPARE(run.status, ProgramRun::Started);
        QVERIFY(handle > 0);

        run = ExecuteProgram(QStringLiteral("/nonexistent/program"), ShowWindowMode::Hide, false, true,
                             handle, QString());
        QCOMPARE(run.status, ProgramRun::NotStarted);
        // The run before left a positive handle, so 0 shows that a failed start clears it.
        QCOMPARE(handle, qint64(0));
    }

    // --- file openers ------------------------------------------------------------------------

    // One test, because openers stay registered for the rest of the program.
    void openersAreAskedInOrder() {
        QTemporaryDir dir;
        const QString missing = dir.filePath(QStringLiteral("missing.txt"));
        // Only the shell opener so far: it does not open a missing file, and never claims one.
        QVERIFY(!OpenFileWithOpeners(nullptr, 0, missing, nullptr));

        QStringList log;
        // False inserts before the last opener and true appends. The list grows from shell to
        // first, shell; then first, shell, last; then first, shell, middle, last.
        RegisterFileOpener(std::make_shared<RecordingOpener>(QStringLiteral("first"), false, log), false);
        RegisterFileOpener(std::make_shared<RecordingOpener>(QStringLiteral("last"), false, log), true);
        // Goes just before the last one, which is now "last".
        RegisterFileOpener(std::make_shared<RecordingOpener>(QStringLiteral("middle"), true, log), false);
        QVERIFY(OpenFileWithOpeners(nullptr, 0, missing, nullptr));
        // Asking stops at the first opener that answers true, so "last" does not appear in the
        // log.
        QCOMPARE(log, (QStringList{"first:" + missing, "middle:" + missing}));

        log.clear();
        RegisterFileOpener(std::make_shared<RecordingOpener>(QStringLiteral("end"), false, log), true);
        QVERIFY(OpenFileWithOpeners(nullptr, 0, QStringLiteral("x"), nullptr));
        QCOMPARE(log, (QStringList{"first:x", "middle:x"}));
    }
};

// Creates a QCoreApplication without a GUI; applicationDirPath() needs one to exist.
QTEST_GUILESS_MAIN(TestNVWin32)
#include "tst_NVWin32.moc"
