/*
 * Checks reading and writing of sectioned key=value text, mostly on an object built with an empty
 * path and filled through SetText, and on files in a temporary folder where the disk matters.
 * Reading ignores the case of section and key names, trims values and removes one matched pair of
 * quotes; the caller's default answers for what is absent. Writing changes the text in memory and
 * UpdateFile puts it on disk, so tests that read a file back call it first. What is written must
 * read back unchanged or be refused.
 */
#include "platform/IniFile.h"

#include "platform/Exceptions.h"

#include "common/TestFiles.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

// A settings file as the installation ships them, with what editors leave behind: a comment, blank
// lines, a key before any section, padding, quotes and Windows line ends.
const QByteArray kSample = "\xEF\xBB\xBF"
                           "Orphan=1\r\n"
                           "; installation settings\r\n"
                           "[General]\r\n"
                           "AutoSave = 0 \r\n"
                           "ProductWebSite=\"  https://example.org  \"\r\n"
                           "Empty=\r\n"
                           "# a hash comment=not a value\r\n"
                           "no equal sign here\r\n"
                           "\r\n"
                           "[Country_ITA]\r\n"
                           "TemplatesPath={app}\\..\\Templates\\ITA\r\n"
                           "Single='quoted'\r\n"
                           "Unmatched=\"open\r\n"
                           "[countries]\r\n"
                           "USA=United States\r\n"
                           "ITA=Italia\r\n"
                           "[Country_ITA]\r\n"
                           "templatespath=shadowed\r\n"
                           "AppLanguage=ITA\r\n";

} // namespace

class TestIniFile : public QObject {
    Q_OBJECT
private slots:
    void readsValues_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("ident");
        // The text <default> stands in this column wherever the key must not be found. An empty
        // expected value is something else: the key is there and holds nothing.
        QTest::addColumn<QString>("expected");
        QTest::newRow("padding trimmed") << "General"
                                         << "AutoSave"
                                         << "0";
        QTest::newRow("section and key ignore case") << "GENERAL"
                                                     << "autosave"
                                                     << "0";
        QTest::newRow("[General] is an ordinary section") << "General"
                                                          << "Empty"
                                                          << "";
        // Trimming comes before the quotes are removed, so blanks inside the quotes survive.
        QTest::newRow("double quotes removed, inside kept") << "General"
                                                            << "ProductWebSite"
                                                            << "  https://example.org  ";
        QTest::newRow("single quotes removed") << "Country_ITA"
                                               << "Single"
                                               << "quoted";
        QTest::newRow("unmatched quote kept") << "Country_ITA"
                                              << "Unmatched"
                                              << "\"open";
        QTest::newRow("backslashes kept") << "Country_ITA"
                                          << "TemplatesPath"
                                          << "{app}\\..\\Templates\\ITA";
        QTest::newRow("repeated section adds its keys") << "country_ita"
                                                        << "AppLanguage"
                                                        << "ITA";
        QTest::newRow("comment is no value") << "General"
                                             << "# a hash comment"
                                             << "<default>";
        QTest::newRow("line without '=' is no key") << "General"
                                                    << "no equal sign here"
                                                    << "<default>";
        // Orphan stands above the first header and belongs to no section, so asking with an empty
        // section name does not reach it either.
        QTest::newRow("key before any section is not read") << ""
                                                            << "Orphan"
                                                            << "<default>";
        QTest::newRow("missing key") << "General"
                                     << "Nothing"
                                     << "<default>";
        QTest::newRow("missing section") << "Nowhere"
                                         << "AutoSave"
                                         << "<default>";
    }
    void readsValues() {
        QFETCH(QString, section);
        QFETCH(QString, ident);
        QFETCH(QString, expected);
        // The braces matter: with QString() in their place this line would declare a function
        // named ini, not an object.
        TIniFile ini(QString{});
        ini.SetText(QString::fromUtf8(kSample));
        QCOMPARE(ini.ReadString(section, ident, QStringLiteral("<default>")), expected);
        // ValueExists must be false just where the default came back, and true for the empty value
        // of Empty=, which ReadString alone could not tell from a missing key if its default were
        // empty too.
        QCOMPARE(ini.ValueExists(section, ident), expected != u"<default>");
    }

    // The second [Country_ITA] block repeats the key in lower case with the value "shadowed".
    // Names ignore case, so it is the same key, and the later line must not replace the earlier
    // one.
    void firstLineOfAKeyWins() {
        TIniFile ini(QString{});
        ini.SetText(QString::fromUtf8(kSample));
        QCOMPARE(ini.ReadString(QStringLiteral("Country_ITA"), QStringLiteral("TemplatesPath"), {}),
                 QStringLiteral("{app}\\..\\Templates\\ITA"));
    }

    void listsSectionsAndKeysInFileOrder() {
        TIniFile ini(QString{});
        ini.SetText(QString::fromUtf8(kSample));
        // The parentheses around the list keep its commas from being taken as macro argument
        // separators. Country_ITA is listed once, at its first header, although it has two.
        QCOMPARE(ini.ReadSections(), (QStringList{QStringLiteral("General"), QStringLiteral("Country_ITA"),
                                                  QStringLiteral("countries")}));
        // not sorted: the country list keeps the order the installer wrote
        QCOMPARE(ini.ReadSection(QStringLiteral("Countries")),
                 (QStringList{QStringLiteral("USA"), QStringLiteral("ITA")}));
        // The keys of both blocks form one list. The repeated templatespath adds no second entry
        // and the first spelling is kept, so five lines give four names.
        QCOMPARE(ini.ReadSection(QStringLiteral("country_ita")),
                 (QStringList{QStringLiteral("TemplatesPath"), QStringLiteral("Single"),
                              QStringLiteral("Unmatched"), QStringLiteral("AppLanguage")}));
        QVERIFY(ini.ReadSection(QStringLiteral("Nowhere")).isEmpty());
        QVERIFY(ini.SectionExists(QStringLiteral("COUNTRIES")));
        QVERIFY(!ini.SectionExists(QStringLiteral("Nowhere")));
    }

    // Each text holds the same two keys; the second also leaves its last line without an end.
    // Splitting on LF alone would make the CR text a single line and lose both keys.
    void lineEnds_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("LF") << "[A]\nx=1\ny=2\n";
        QTest::newRow("CR LF") << "[A]\r\nx=1\r\ny=2";
        QTest::newRow("CR") << "[A]\rx=1\ry=2\r";
    }
    void lineEnds() {
        QFETCH(QString, text);
        TIniFile ini(QString{});
        ini.SetText(text);
        QCOMPARE(ini.ReadSection(QStringLiteral("A")),
                 (QStringList{QStringLiteral("x"), QStringLiteral("y")}));
        QCOMPARE(ini.ReadString(QStringLiteral("A"), QStringLiteral("y"), {}), QStringLiteral("2"));
    }

    void readsNumbers_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("integer");
        QTest::addColumn<bool>("boolean");
        // defaults: 77 and true, so a value that is read tells itself apart from a default
        QTest::newRow("decimal") << "12" << 12 << true;
        QTest::newRow("zero is false") << "0" << 0 << false;
        // ReadBool goes by the number: zero is false, and the other numbers here, -1 among them,
        // are true.
        QTest::newRow("negative") << "-1" << -1 << true;
        QTest::newRow("hexadecimal $") << "$1F" << 31 << true;
        QTest::newRow("hexadecimal 0x") << "0x10" << 16 << true;
        QTest::newRow("padded") << "  8  " << 8 << true;
        // The word is not a number, so both calls fall back to their defaults, giving 77 and,
        // against the word's sense, true.
        QTest::newRow("word is malformed") << "false" << 77 << true;
        QTest::newRow("trailing text is malformed") << "5 s" << 77 << true;
        // The value is above 2147483647, the largest 32-bit int, and must give the default, not a
        // wrapped or clipped number.
        QTest::newRow("beyond an int is malformed") << "99999999999" << 77 << true;
        QTest::newRow("empty") << "" << 77 << true;
    }
    void readsNumbers() {
        QFETCH(QString, value);
        QFETCH(int, integer);
        QFETCH(bool, boolean);
        TIniFile ini(QString{});
        ini.SetText(QStringLiteral("[S]\nv=") + value + u'\n');
        QCOMPARE(ini.ReadInteger(QStringLiteral("S"), QStringLiteral("v"), 77), integer);
        QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("v"), true), boolean);
        QCOMPARE(ini.ReadBool(QStringLiteral("S"), QStringLiteral("missing"), false), false);
    }

    void missingFileIsEmpty() {
        QTemporaryDir dir;
        // The path names a file that does not exist. Construction must not raise; the object
        // starts empty and defaults apply.
        TIniFile ini(dir.filePath(QStringLiteral("none.ini")));
        QVERIFY(ini.ReadSections().isEmpty());
        QCOMPARE(ini.ReadInteger(QStringLiteral("General"), QStringLiteral("AutoSave"), 1), 1);
    }

    // Whatever a value holds, it reads back the same after the file is written and read again.
    void writtenValuesReadBack_data() {
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << "USA";
        QTest::newRow("empty") << "";
        // The reader trims, so a value with blanks or a tab at its ends has to be written in a
        // form that protects them.
        QTest::newRow("padding") << "  two sides  ";
        QTest::newRow("tab only") << "\t";
        QTest::newRow("wrapped in double quotes") << "\"x\"";
        QTest::newRow("wrapped in single quotes") << "'x'";
        // One character is both first and last here, so it must not be taken for a matched pair
        // and stripped to nothing.
        QTest::newRow("a lone quote") << "\"";
        QTest::newRow("backslashes and macros") << "{app}\\..\\Templates\\USA\\";
        QTest::newRow("equal signs and brackets") << "a=b [c]";
        QTest::newRow("comment characters") << "; # not a comment";
        QTest::newRow("non-Latin") << "Ελλάδα – 日本";
    }
    void writtenValuesReadBack() {
        QFETCH(QString, value);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("w.ini"));
        {
            // The first object lives in its own block and is gone before the file is opened again,
            // so the second one has only the disk to read from. The value is also checked before
            // UpdateFile, from memory.
            TIniFile ini(path);
            ini.WriteString(QStringLiteral("Values"), QStringLiteral("Key"), value);
            QCOMPARE(
                ini.ReadString(QStringLiteral("Values"), QStringLiteral("Key"), QStringLiteral("<none>")),
                value);
            ini.UpdateFile();
        }
        const TIniFile again(path);
        QCOMPARE(again.ReadString(QStringLiteral("values"), QStringLiteral("key"), QStringLiteral("<none>")),
                 value);
    }

    void writingKeepsTheRestOfTheFile() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Courtlog.ini"));
        WriteFile(
            path,
            "; header comment\n[General]\nAutoSave=1\n; about the next section\n\n[Countries]\nITA=Italia\n");
        TIniFile ini(path);
        // The names are matched without regard to case, so this changes the existing AutoSave
        // line. A second line added below it would have no effect, as the first line of a key
        // wins.
        ini.WriteString(QStringLiteral("general"), QStringLiteral("AUTOSAVE"), QStringLiteral("0"));
        ini.WriteString(QStringLiteral("General"), QStringLiteral("AutoSaveSeconds"), QStringLiteral("5"));
        ini.WriteString(QStringLiteral("Added"), QStringLiteral("Key"), QStringLiteral("v"));
        ini.UpdateFile();
        // the key keeps its spelling and place; a new key goes after the section's last value, above
        // the comment that belongs to the next section; a new section goes to the end
        QCOMPARE(ReadFile(path),
                 QByteArray("; header comment\n[General]\nAutoSave=0\nAutoSaveSeconds=5\n"
                            "; about the next section\n\n[Countries]\nITA=Italia\n\n[Added]\nKey=v\n"));
    }

    void writingRefusesWhatWouldBreakTheLines_data() {
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("ident");
        QTest::addColumn<QString>("value");
        // Written as it is, this value would end its line and start a section [Injected] with a
        // key x.
        QTest::newRow("line break in the value") << "S"
                                                 << "k"
                                                 << "a\n[Injected]\nx=1";
        QTest::newRow("carriage return in the value") << "S"
                                                      << "k"
                                                      << "a\rb";
        // The line a=b=v would read back as key a with the value b=v.
        QTest::newRow("equal sign in the key") << "S"
                                               << "a=b"
                                               << "v";
        QTest::newRow("empty key") << "S"
                                   << "  "
                                   << "v";
        QTest::newRow("key read as a header") << "S"
                                              << "[k"
                                              << "v";
        QTest::newRow("key read as a comment") << "S"
                                               << ";k"
                                               << "v";
        QTest::newRow("line break in the key") << "S"
                                               << "k\nj"
                                               << "v";
        // The header would become [S]x], where the name could end at the first bracket.
        QTest::newRow("bracket in the section") << "S]x"
                                                << "k"
                                                << "v";
        QTest::newRow("line break in the section") << "S\n[T"
                                                   << "k"
                                                   << "v";
    }
    void writingRefusesWhatWouldBreakTheLines() {
        QFETCH(QString, section);
        QFETCH(QString, ident);
        QFETCH(QString, value);
        TIniFile ini(QString{});
        ini.SetText(QStringLiteral("[S]\nk=old\n"));
        // The check must come before any change, so the text is the same afterwards, with k still
        // old. For a bad value this matters most, as section S and key k exist and could have been
        // overwritten.
        QVERIFY_THROWS_EXCEPTION(EArgumentException, ini.WriteString(section, ident, value));
        QCOMPARE(ini.Text(), QStringLiteral("[S]\nk=old\n"));
    }

    void aFileThatCannotBeCreatedRaises() {
        QTemporaryDir dir;
        TIniFile nowhere(dir.filePath(QStringLiteral("missing-folder/x.ini")));
        // WriteString only touches memory, so the bad path goes unnoticed until UpdateFile raises.
        // The missing folder is not created for the caller, and no file is left.
        nowhere.WriteString(QStringLiteral("S"), QStringLiteral("k"), QStringLiteral("v"));
        QVERIFY_THROWS_EXCEPTION(EFCreateError, nowhere.UpdateFile());
        QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("missing-folder/x.ini"))));
    }
};

QTEST_GUILESS_MAIN(TestIniFile)
#include "tst_IniFile.moc"
