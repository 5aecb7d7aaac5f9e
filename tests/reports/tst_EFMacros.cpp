/*
 * Checks what macro texts expand to, both through the shared engine, which the Expand helper
 * calls, and through local engines that hold just the expanders a case needs. Environment
 * variables set once in initTestCase feed the table rows, the file cases and the tree getters, so
 * those depend on it having run. Results that follow the clock are compared with values computed
 * on both sides of the expansion. The remaining cases cover the limits on endless expansion,
 * ownership of expanders and switching expansion off for one thread.
 */
#include "common/PinnedSettings.h"
#include "common/TestFiles.h"
#include "platform/DateTime.h"
#include "platform/FormatSettings.h"
#include "platform/SysUtils.h"
#include "reports/ef/EFMacros.h"
#include "reports/ef/EFTree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <thread>

namespace {
QString Expand(const QString& text) {
    return TEFMacroExpansionEngine::Instance().Expanded(text);
}

// The expected text of a macro that reads the clock, before and after the expansion: the
// expansion must give one of the two.
struct ClockCase {
    QString before, after;
    bool Matches(const QString& actual) const { return actual == before || actual == after; }
};

// The order is the point: expected runs once before and once after the expansion. If the minute
// turns in between, before may hold 10:59 and after 11:00, and either is accepted. The expanded
// text comes back through actual.
template <class F> ClockCase Around(F expected, QString& actual, const QString& text) {
    ClockCase c;
    c.before = expected();
    actual = Expand(text);
    c.after = expected();
    return c;
}

// Replaces "%X%" by "%Y%", to show passes and engine chains.
class TStepExpander : public TEFMacroExpander {
public:
    TStepExpander(QString from, QString to) : m_from(std::move(from)), m_to(std::move(to)) {}

protected:
    // One call replaces each occurrence present but does not look again at what it inserted, so a
    // replacement that contains m_from needs another pass to grow further.
    void InternalExpand(QString& text) override { text.replace(m_from, m_to); }

private:
    QString m_from, m_to;
};
} // namespace

class TestEFMacros : public QObject {
    Q_OBJECT
private slots:
    // Qt Test calls this once before the other slots. EF_TEST_INDIRECT holds macros itself, so its
    // value needs expanding again after it has been put in.
    void initTestCase() {
        qputenv("EF_TEST_NAME", "alpha");
        qputenv("EF_TEST_INDIRECT", "%EF_TEST_NAME%-%TAB%");
        qputenv("EF_TEST_EMPTY", "");
        // a variable of that name would give the plain Windows folder macros a value
        qunsetenv("WIN_DIR");
        qunsetenv("SYS_DIR");
    }

    void fixedMacros_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expanded");
        QTest::newRow("unknown macro stays") << "%NO_SUCH_MACRO_X%"
                                             << "%NO_SUCH_MACRO_X%";
        QTest::newRow("environment") << "x%EF_TEST_NAME%y"
                                     << "xalphay";
        QTest::newRow("environment value expanded in later passes") << "%EF_TEST_INDIRECT%"
                                                                    << "alpha-\t";
        QTest::newRow("empty variable stays") << "%EF_TEST_EMPTY%"
                                              << "%EF_TEST_EMPTY%";
        // The percent after 100 and the one before EF_TEST_NAME enclose " of ", which names
        // nothing. The variable name is then left without an opening percent, and the text stays
        // as it is.
        QTest::newRow("lone percent pairs with the next") << "100% of %EF_TEST_NAME%"
                                                          << "100% of %EF_TEST_NAME%";
        QTest::newRow("tab") << "a%TAB%b"
                             << "a\tb";
        // %Q% takes the place of the opening percent and puts the value in single quotes.
        QTest::newRow("quoted tab") << "%Q%TAB%"
                                    << "'\t'";
        // The macro is %SPACE alone, so the percent after it is ordinary text and remains in the
        // result.
        QTest::newRow("space has no closing percent") << "a%SPACE%b"
                                                      << "a %b";
        QTest::newRow("quoted space") << "%Q%SPACE"
                                      << "' '";
        QTest::newRow("translatable part") << "x _(Hello)"
                                           << "x Hello";
        QTest::newRow("translatable part without closing") << "x _(Hello"
                                                           << "x _(Hello";
        // The marker is replaced only with text in front of it: "x _(Hello)" above loses the
        // parentheses, while the same marker at position 0 keeps them.
        QTest::newRow("translatable part at the start") << "_(Hello)"
                                                        << "_(Hello)";
        QTest::newRow("empty translatable part") << "x _() y"
                                                 << "x _() y";
        // Backslashes become slashes, and the drive letter gets a slash before it, which makes
        // three after "file:".
        QTest::newRow("file name to URL") << "%FILENAME_TO_URL(C:\\dir\\f.pdf)%"
                                          << "file:///C:/dir/f.pdf";
        QTest::newRow("absolute path to URL") << "%FILENAME_TO_URL(/tmp/f.pdf)%"
                                              << "file:///tmp/f.pdf";
        // The inner variable is expanded before the URL is built, so alpha.pdf is what gets
        // converted, not the macro text.
        QTest::newRow("URL of an expanded item") << "%FILENAME_TO_URL(%EF_TEST_NAME%.pdf)%"
                                                 << "file:///alpha.pdf";
        QTest::newRow("parameters without closing") << "%FILENAME_TO_URL(a.pdf"
                                                    << "%FILENAME_TO_URL(a.pdf";
        // A file that cannot be found expands to empty text; it neither raises an error nor leaves
        // the macro standing.
        QTest::newRow("missing file gives nothing") << "[%FILE(/no/such/file.txt)%]"
                                                    << "[]";
        QTest::newRow("version without version resource") << "%APP_VERSION%"
                                                          << "0.0";
        QTest::newRow("quoted variable value") << "%Q%APP_VERSION_FULL%"
                                               << "'0.0.0'";
        // This row relies on initTestCase having removed WIN_DIR and SYS_DIR from the environment.
        // The quoted forms must stay untouched as well.
        QTest::newRow("Windows folders stay as written")
            << "%WIN_DIR%Fonts|%SYS_DIR%x.dll|%Q%WIN_DIR%|%Q%SYS_DIR%"
            << "%WIN_DIR%Fonts|%SYS_DIR%x.dll|%Q%WIN_DIR%|%Q%SYS_DIR%";
    }
    void fixedMacros() {
        QFETCH(QString, text);
        QFETCH(QString, expanded);
        ScopedFormatSettings pinned(PinnedSettings(u'.'));
        QCOMPARE(Expand(text), expanded);
    }

    // The expected values come from the running test program, so they hold wherever it is built.
    // %APP_PATH% ends in a slash that absolutePath does not give, and %APP_NAME% is the full path,
    // not just the file name.
    void programMacros() {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        QCOMPARE(Expand("%APP_FILENAME%"), program.fileName());
        QCOMPARE(Expand("%APP_BASENAME%"), program.completeBaseName());
        QCOMPARE(Expand("%APP_PATH%"), program.absolutePath() + u'/');
        QCOMPARE(Expand("%Q%APP_NAME%"), u'\'' + program.absoluteFilePath() + u'\'');
        QCOMPARE(Expand("%PROCESS_ID%"), QString::number(QCoreApplication::applicationPid()));
        QVERIFY(QRegularExpression("^[0-9]+$").match(Expand("%THREAD_ID%")).hasMatch());
    }

    void clockMacros() {
        ScopedFormatSettings pinned(PinnedSettings(u'.'));
        const FormatSettings fs = PinnedSettings(u'.');
        // Dates count in days, so an offset of -1 is yesterday and 1 is tomorrow.
        auto day = [&](int offset) { return FormatDateTime("dd/mm/yyyy", DateTime::Date() + offset, fs); };
        auto time = [&] { return FormatDateTime("hh:nn", DateTime::Now(), fs); };
        QString actual;
        ClockCase c = Around([&] { return day(0) + time(); }, actual, "%DATE%%TIME%");
        QVERIFY2(c.Matches(actual), qPrintable(actual));
        c = Around([&] { return u'\'' + day(0) + u'\''; }, actual, "%Q%DATE%");
        QVERIFY2(c.Matches(actual), qPrintable(actual));
        c = Around([&] { return day(-1) + u'|' + day(1); }, actual, "%YESTERDAY%|%TOMORROW%");
        QVERIFY2(c.Matches(actual), qPrintable(actual));
        c = Around([&] { return day(0) + u' ' + time(); }, actual, "%DATETIME%");
        QVERIFY2(c.Matches(actual), qPrintable(actual));
        c = Around(
            [&] { return FormatDateTime("yyyymmdd|yymmdd|mmdd|dd|mm|yyyy|dddd", DateTime::Date(), fs); },
            actual,
            "%YYYYMMDD_DATE%|%YYMMDD_DATE%|%MMDD_DATE%|%DD_DATE%|%MM_DATE%|%YYYY_DATE%|%WEEKDAYNAME_LONG%");
        QVERIFY2(c.Matches(actual), qPrintable(actual));
        // In these format patterns mm is the month and nn the minutes, so %MM_TIME% is compared
        // with nn while %MM_DATE% above is compared with mm.
        c = Around([&] { return FormatDateTime("hhnn|hh|nn", DateTime::Now(), fs); }, actual,
                   "%HHMM_TIME%|%HH_TIME%|%MM_TIME%");
        QVERIFY2(c.Matches(actual), qPrintable(actual));
        c = Around(
            [&] {
                const int dow = DateTime::DayOfWeek(DateTime::Date());
                // Turns a week that starts at 1 on Sunday into the ISO week, where Monday is 1: 1
                // becomes 7, 2 becomes 1 and 7 becomes 6.
                return QString::number(dow) + u'|' + QString::number(dow == 1 ? 7 : dow - 1);
            },
            actual, "%WEEKDAYNR%|%ISOWEEKDAYNR%");
        QVERIFY2(c.Matches(actual), qPrintable(actual));
    }

    void engineSettingsGiveThePatterns() {
        TEFMacroExpansionEngine engine;
        engine.AddExpander(std::make_unique<TEFSysMacroExpander>());
        // The callback's year-first pattern differs from the day-first one pinned below, so a
        // match shows that the engine asked the callback and did not use the pinned settings.
        engine.SetOnGetFormatSettings([] {
            FormatSettings fs = PinnedSettings(u'.');
            fs.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
            return fs;
        });
        ScopedFormatSettings pinned(PinnedSettings(u'.'));
        QString actual;
        // Around always expands through the shared engine, so for this local engine the values
        // before and after are taken by hand.
        ClockCase c;
        c.before = FormatDateTime("yyyy/mm/dd", DateTime::Date(), PinnedSettings(u'.'));
        actual = engine.Expanded("%DATE%");
        c.after = FormatDateTime("yyyy/mm/dd", DateTime::Date(), PinnedSettings(u'.'));
        QVERIFY2(c.Matches(actual), qPrintable(actual));
    }

    void guids() {
        const QString two = Expand("%GUID%|%GUID%");
        const QStringList parts = two.split(u'|');
        QCOMPARE(parts.size(), 2);
        // Both macros in one text get the same GUID; the last check of this case shows that a
        // separate expansion makes a new one.
        QCOMPARE(parts[0], parts[1]);
        QVERIFY(QRegularExpression("^\\{[0-9A-F-]{36}\\}$").match(parts[0]).hasMatch());
        QVERIFY(QRegularExpression("^'[0-9A-F]{32}'$").match(Expand("%Q%COMPACT_GUID%")).hasMatch());
        QVERIFY(Expand("%GUID%") != parts[0]);
    }

    void commandLineSwitches() {
        TEFMacroExpansionEngine engine;
        // A switch may start with - or / and takes the next argument as its value. -last has none
        // and MODE differs in case from mode, so both macros stay. Quoting doubles an inner quote:
        // it's.pdf becomes 'it''s.pdf'.
        engine.AddExpander(std::make_unique<TEFCmdLineParamMacroExpander>(
            QStringList({"courtlog", "-mode", "fast", "/out", "it's.pdf", "-last"})));
        QCOMPARE(engine.Expanded("%Cmd:mode%|%Q%Cmd:out%|%Cmd:last%|%Cmd:MODE%"),
                 QStringLiteral("fast|'it''s.pdf'|%Cmd:last%|%Cmd:MODE%"));
    }

    void fileMacro() {
        QTemporaryDir dir;
        WriteFile(dir.filePath("name.txt"), "Hello %%P1%%, %%P0%%%%P7%%! %EF_TEST_NAME%");
        const QString file = dir.filePath("name.txt");
        // The items after the file name are numbered from 0, so P0 is a and P1 is b. P7 has no
        // item and vanishes, and the variable inside the file is expanded too.
        QCOMPARE(Expand(QStringLiteral("%FILE(%1, a, b)%").arg(file)), QStringLiteral("Hello b, a! alpha"));
        // Double quotes keep a comma inside one item: P0 is "x, y" without its quotes, and P1 is
        // z.
        QCOMPARE(Expand(QStringLiteral("<%FILE(%1, \"x, y\", z)%>").arg(file)),
                 QStringLiteral("<Hello z, x, y! alpha>"));
        // without items the placeholders stay
        QCOMPARE(Expand(QStringLiteral("%FILE(%1)%").arg(file)),
                 QStringLiteral("Hello %%P1%%, %%P0%%%%P7%%! alpha"));

        TEFMacroExpansionEngine engine;
        // The engine owns the expander and hands back a base pointer to it. The cast is valid
        // because the object was just created as that type, and the pointer is usable as long as
        // the engine keeps it.
        auto* expander =
            static_cast<TEFFileMacroExpander*>(engine.AddExpander(std::make_unique<TEFFileMacroExpander>()));
        expander->SetDefaultPath(dir.path());
        // The bare file name is found through the default path. Two macros on the same file must
        // not mix their items: the first gives 2, 1 and the second 4, 3.
        QCOMPARE(engine.Expanded("%FILE(name.txt,1,2)% %FILE(name.txt,3,4)%"),
                 QStringLiteral("Hello 2, 1! alpha Hello 4, 3! alpha"));
    }

    void selfIncludingFileStops() {
        QTemporaryDir dir;
        const QString file = dir.filePath("self.txt");
        WriteFile(file, QStringLiteral("[%FILE(%1)%]").arg(file).toUtf8());
        const QString result = Expand(QStringLiteral("%FILE(%1)%").arg(file));
        // Each level of inclusion adds one opening bracket, so the run of brackets shows how deep
        // the expansion went before it left a %FILE( unexpanded.
        QVERIFY(result.startsWith(QString(TEFMacroExpansionEngine::MaxNesting - 1, u'[')));
        QVERIFY(result.contains(QStringLiteral("%FILE(")));

        const QString fan = dir.filePath("fan.txt");
        QByteArray text;
        // Twenty references to itself would give 400 at the second level and 8000 at the third, so
        // a bound on depth alone would still leave a huge amount of work. The check is mainly that
        // the call returns.
        for (int i = 0; i < 20; ++i)
            text += QStringLiteral("%FILE(%1)%").arg(fan).toUtf8();
        WriteFile(fan, text);
        QVERIFY(!Expand(QStringLiteral("%FILE(%1)%").arg(fan)).isEmpty());
    }

    void growingValuesStop() {
        qputenv("EF_TEST_LOOP", "<%EF_TEST_LOOP%>");
        const QString loop = Expand("%EF_TEST_LOOP%");
        QVERIFY(loop.startsWith(QString(TEFMacroExpansionEngine::MaxPasses, u'<')));
        // The value names itself four times, so the copies can go 4, 16, 64 and so on. Here the
        // length limit has to stop the growth, well before a limit on passes would help.
        qputenv("EF_TEST_DOUBLE", "%EF_TEST_DOUBLE%%EF_TEST_DOUBLE%%EF_TEST_DOUBLE%%EF_TEST_DOUBLE%");
        const QString doubled = Expand("%EF_TEST_DOUBLE%");
        QVERIFY(doubled.size() <= 2 * TEFMacroExpansionEngine::MaxLength);
        qunsetenv("EF_TEST_LOOP");
        qunsetenv("EF_TEST_DOUBLE");
    }

    void passesAndPreviousEngine() {
        TEFMacroExpansionEngine first;
        first.AddExpander(std::make_unique<TStepExpander>("%A%", "%B%"));
        // second keeps using first, so first is declared earlier and is destroyed later.
        TEFMacroExpansionEngine second(&first);
        second.AddExpander(std::make_unique<TStepExpander>("%B%", "%C%"));
        second.AddExpander(std::make_unique<TStepExpander>("%C%", "%A%done"));
        // the chain goes round: each pass turns %A% into %A%done until the bound
        QCOMPARE(second.Expanded("%B%").count(QStringLiteral("done")), TEFMacroExpansionEngine::MaxPasses);
        // The link goes one way: first does not see the expanders of second, so %B% is its final
        // result.
        QCOMPARE(first.Expanded("%A%"), QStringLiteral("%B%"));
    }

    void expanderOwnership() {
        TEFMacroExpansionEngine engine;
        TEFMacroExpander* tab = engine.AddExpander(std::make_unique<TEFEntityMacroExpander>());
        engine.AddExpander(std::make_unique<TEFGUIDMacroExpander>());
        QCOMPARE(engine.IndexOfExpander(tab), 0);
        // Removing hands ownership back to the caller, which keeps tab valid for the comparisons
        // that follow. A second removal finds nothing and returns null.
        std::unique_ptr<TEFMacroExpander> taken = engine.RemoveExpander(tab);
        QCOMPARE(taken.get(), tab);
        QCOMPARE(engine.IndexOfExpander(tab), -1);
        QVERIFY(!engine.RemoveExpander(tab));
        QCOMPARE(engine.Expanded("%TAB%"), QStringLiteral("%TAB%"));
        TEFMacroExpansionEngine other;
        other.AddExpander(std::move(taken));
        QCOMPARE(other.Expanded("%TAB%"), QStringLiteral("\t"));
        QVERIFY_THROWS_EXCEPTION(EAssertionFailed, other.AddExpander(nullptr));
        engine.AddExpander(std::make_unique<TEFGUIDMacroExpander>());
        // Removes by type, not by pointer: both GUID expanders added above go in one call, which
        // leaves the count at 0.
        engine.RemoveExpanders<TEFGUIDMacroExpander>();
        QCOMPARE(engine.ExpanderCount(), 0);
    }

    void disabledForTheCallingThreadOnly() {
        TEFMacroExpansionEngine::DisableForCurrentThread();
        // The calls are counted: after two of them the first enabling below still leaves expansion
        // off, and only the second brings it back. The pairs must balance, or later cases on this
        // thread would see no expansion.
        TEFMacroExpansionEngine::DisableForCurrentThread();
        QCOMPARE(Expand("%TAB%"), QStringLiteral("%TAB%"));
        QString elsewhere;
        std::thread other([&elsewhere] { elsewhere = Expand("%TAB%"); });
        // Joining before the comparison makes sure that the other thread has finished writing
        // elsewhere.
        other.join();
        QCOMPARE(elsewhere, QStringLiteral("\t"));
        TEFMacroExpansionEngine::EnableForCurrentThread();
        QCOMPARE(Expand("%TAB%"), QStringLiteral("%TAB%"));
        TEFMacroExpansionEngine::EnableForCurrentThread();
        QCOMPARE(Expand("%TAB%"), QStringLiteral("\t"));
    }

    void treeExpandedGetters() {
        TEFTree tree;
        tree.SetString("Information/Title", "%EF_TEST_NAME% _(report)");
        tree.SetString("Vars/a", "%TAB%");
        QCOMPARE(tree.GetExpandedString("Information/Title"), QStringLiteral("alpha report"));
        // The default of a missing node is expanded just like a stored value.
        QCOMPARE(tree.GetExpandedString("Information/None", "%EF_TEST_NAME%"), QStringLiteral("alpha"));
        QCOMPARE(tree.GetChildrenAsExpandedStrings("Vars", ",", "="), QStringLiteral("a=\t"));
        // The true argument asks for expanded values; the names of the pairs are the child names.
        QCOMPARE(tree.GetChildrenAsPairs("Vars", true)[0].second, QStringLiteral("\t"));
        QCOMPARE(tree.FindNode("Vars/a")->AsExpandedPair().second, QStringLiteral("\t"));
    }
};

QTEST_GUILESS_MAIN(TestEFMacros)
#include "tst_EFMacros.moc"
