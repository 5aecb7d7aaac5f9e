/*
 * Checks the settings read from an ini file, the country and language chosen with them, and the
 * template lists that belong to a country. A TQXConfig is built from an ini path and a
 * TQXRegistry, which holds the selected country and the colours; asking the config for its country
 * section can change the registry's country, so the tests set the country before they query a
 * config. One temporary folder serves the whole class, and the stored preferences are cleared
 * before each case, so no test depends on the country another one left behind. Functions ending in
 * _data supply the rows of the test with the same name. The last tests leave the fixture and read
 * the ini file and template lists in the data folder of the source tree.
 */
#include "app/config/QXConfig.h"

#include "core/NVMultiLanguage.h"
#include "core/NVWin32.h"
#include "platform/Exceptions.h"

#include "common/ErrorRecorder.h"
#include "StoredPreferences.h"
#include "common/TestFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// A folder beside the program's, as the installation lays them out, with the trailing "/".
QString Installed(const QString& relative) {
    // cleanPath resolves the ".." and drops a trailing separator, so exactly one "/" is added
    // back. With the program in /inst/bin, "Templates/USA" gives "/inst/Templates/USA/".
    return QDir::cleanPath(QCoreApplication::applicationDirPath() + QStringLiteral("/../") + relative) + u'/';
}

// The values differ from the defaults, so a setting that ignored the file would show in
// settings(). The order of [Countries] matters: countryLists() expects USA, ITA and EUR at
// positions 0, 1 and 2. The sections BAD, LOW, NONE and DEU are not in that list and are reached
// by setting the registry's country directly. EUR has no AppLanguage key while NONE has an empty
// one, which keeps the two cases apart.
const QByteArray kCourtlogIni = "[General]\r\n"
                                "AutoSave=0\r\n"
                                "AutoSaveSeconds=10\r\n"
                                "ProductWebSite=https://courtlog.example\r\n"
                                "EmailSupport=help@courtlog.example\r\n"
                                "[ShootingMap]\r\n"
                                "WebPictureSize=300\r\n"
                                "ShootPictureSize=5\r\n"
                                "WebShootPictureSize=9\r\n"
                                "PlayerShootPictureSize=11\r\n"
                                "SleepConfirm=250\r\n"
                                "[FOEngine]\r\n"
                                "EnginePath={app}\\..\\fop\r\n"
                                "BatchFileName=fop.sh\r\n"
                                "Debug=1\r\n"
                                "[Countries]\r\n"
                                "USA=United States\r\n"
                                "ITA=Italia\r\n"
                                "EUR=Europe\r\n"
                                "[Country_ITA]\r\n"
                                "AppLanguage=ITA\r\n"
                                "AppLanguageDesc=Italiano\r\n"
                                "TemplatesPath={app}\\..\\Templates\\ITA\r\n"
                                "XSLTemplatesPath={app}\\..\\Templates\\ITA\\HTML\\\r\n"
                                "HelpPath={app}\\..\\MarkDownHelp\\ITA\r\n"
                                "[Country_USA]\r\n"
                                "AppLanguage=ENG\r\n"
                                "AppLanguageDesc=English\r\n"
                                "[Country_EUR]\r\n"
                                "AppLanguageDesc=English\r\n"
                                "[Country_BAD]\r\n"
                                "AppLanguage=XYZ\r\n"
                                "[Country_LOW]\r\n"
                                "AppLanguage=ita\r\n"
                                "[Country_NONE]\r\n"
                                "AppLanguage=\r\n"
                                "[Country_DEU]\r\n"
                                "AppLanguage=DEU\r\n";

// A setting by name, read through the object's own property.
QVariant Setting(TQXConfig& c, const QString& name) {
    // The table is built once, on the first call. The lambdas capture nothing and take the config
    // as an argument, so the same entries serve both the config without a file and the one with
    // it.
    static const QHash<QString, std::function<QVariant(TQXConfig&)>> settings = {
        {QStringLiteral("AttivaSalvaAuto"), [](TQXConfig& x) { return QVariant(x.AttivaSalvaAuto()); }},
        {QStringLiteral("IntervalloSalvaAuto"),
         [](TQXConfig& x) { return QVariant(x.IntervalloSalvaAuto()); }},
        {QStringLiteral("ProductWebSite"), [](TQXConfig& x) { return QVariant(x.ProductWebSite()); }},
        {QStringLiteral("EMailSupport"), [](TQXConfig& x) { return QVariant(x.EMailSupport()); }},
        {QStringLiteral("MappaTiro_DimBitmapWEB"),
         [](TQXConfig& x) { return QVariant(x.MappaTiro_DimBitmapWEB()); }},
        {QStringLiteral("MappaTiro_PercDimTiro"),
         [](TQXConfig& x) { return QVariant(x.MappaTiro_PercDimTiro()); }},
        {QStringLiteral("MappaTiro_PercDimTiroWEB"),
         [](TQXConfig& x) { return QVariant(x.MappaTiro_PercDimTiroWEB()); }},
        {QStringLiteral("MappaTiro_PercDimTiroPlayer"),
         [](TQXConfig& x) { return QVariant(x.MappaTiro_PercDimTiroPlayer()); }},
        {QStringLiteral("MappaTiro_RitardoConferma"),
         [](TQXConfig& x) { return QVariant(x.MappaTiro_RitardoConferma()); }},
        {QStringLiteral("FOPEnginePath"), [](TQXConfig& x) { return QVariant(x.FOPEnginePath()); }},
        {QStringLiteral("FOPBatchFileName"), [](TQXConfig& x) { return QVariant(x.FOPBatchFileName()); }},
        {QStringLiteral("FOPDebug"), [](TQXConfig& x) { return QVariant(x.FOPDebug()); }},
        {QStringLiteral("TemplatePathDelim"), [](TQXConfig& x) { return QVariant(x.TemplatePathDelim()); }},
        {QStringLiteral("XSLTemplatePathDelim"),
         [](TQXConfig& x) { return QVariant(x.XSLTemplatePathDelim()); }},
        {QStringLiteral("HelpPathDelim"), [](TQXConfig& x) { return QVariant(x.HelpPathDelim()); }},
        {QStringLiteral("ImagesPathDelim"), [](TQXConfig& x) { return QVariant(x.ImagesPathDelim()); }},
        {QStringLiteral("DesktopImagesPathDelim"),
         [](TQXConfig& x) { return QVariant(x.DesktopImagesPathDelim()); }},
    };
    // A name that is not in the table yields an empty std::function, and calling that throws
    // std::bad_function_call. A new row in settings_data() therefore needs its entry here too.
    return settings.value(name)(c);
}

} // namespace

// QTest runs the private slots in the order they are declared, with initTestCase() first and
// init() before each function and each data row.
class TestQXConfig : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // Set and written once in initTestCase(). The test that writes settings uses a file of its
    // own, so the other tests keep finding the content of kCourtlogIni here.
    QString m_iniPath;

    // Ends with "/" because file names are appended to it directly, both in the expected values
    // and in the error message for a template that is not listed.
    QString templatesFolder() const { return m_dir.path() + QStringLiteral("/Templates/"); }

private slots:
    // setPath() only affects QSettings objects created afterwards, so it must come before the
    // first registry is built. The language is fixed to English because the tests compare whole
    // message texts.
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
        NVMultiLanguage::SetCurrentLanguage(mlEnglish);
        m_iniPath = m_dir.filePath(QStringLiteral("Courtlog.ini"));
        WriteFile(m_iniPath, kCourtlogIni);
    }
    // Setting a country stores it in the preferences, as countrySection() checks. Without this
    // clearing, the country of one row would still be stored when the next row starts.
    void init() { StoredPreferences().clear(); }

    // Without "Courtlog.ini" every setting has its default; with it, the file's values (folders
    // expanded, with "/" and a trailing "/").
    void settings_data() {
        // The first column is a key of the table in Setting(), not the name of the ini key; the
        // row name tells the ini key. The value columns are QVariant so that booleans, numbers and
        // texts share one table.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::addColumn<QVariant>("fileValue");
        QTest::newRow("AutoSave") << "AttivaSalvaAuto" << QVariant(true) << QVariant(false);
        QTest::newRow("AutoSaveSeconds") << "IntervalloSalvaAuto" << QVariant(3) << QVariant(10);
        QTest::newRow("ProductWebSite") << "ProductWebSite" << QVariant("https://www.orvane.com/courtlog")
                                        << QVariant("https://courtlog.example");
        QTest::newRow("EmailSupport") << "EMailSupport" << QVariant("") << QVariant("help@courtlog.example");
        QTest::newRow("WebPictureSize") << "MappaTiro_DimBitmapWEB" << QVariant(400) << QVariant(300);
        QTest::newRow("ShootPictureSize") << "MappaTiro_PercDimTiro" << QVariant(4) << QVariant(5);
        QTest::newRow("WebShootPictureSize") << "MappaTiro_PercDimTiroWEB" << QVariant(8) << QVariant(9);
        QTest::newRow("PlayerShootPictureSize")
            << "MappaTiro_PercDimTiroPlayer" << QVariant(10) << QVariant(11);
        QTest::newRow("SleepConfirm") << "MappaTiro_RitardoConferma" << QVariant(500) << QVariant(250);
        // This path is expected without the trailing "/", unlike the properties whose names end in
        // Delim, so the one that Installed() adds is chopped off. "{app}\..\fop" in the file
        // becomes the folder "fop" beside the program's.
        QTest::newRow("EnginePath") << "FOPEnginePath"
                                    << QVariant(Installed(QStringLiteral("FOPEngine")).chopped(1))
                                    << QVariant(Installed(QStringLiteral("fop")).chopped(1));
        QTest::newRow("BatchFileName") << "FOPBatchFileName" << QVariant("fop") << QVariant("fop.sh");
        QTest::newRow("Debug") << "FOPDebug" << QVariant(false) << QVariant(true);
        // The default is the USA folder although settings() selects ITA: without a file, the
        // country in the registry does not choose the template folder. The same holds for the XSL
        // and help folders below.
        QTest::newRow("TemplatesPath")
            << "TemplatePathDelim" << QVariant(Installed(QStringLiteral("Templates/USA")))
            << QVariant(Installed(QStringLiteral("Templates/ITA")));
        // The file value already ends with a separator, and the result must still have a single
        // "/" at its end.
        QTest::newRow("XSLTemplatesPath (trailing \\ in the file)")
            << "XSLTemplatePathDelim" << QVariant(Installed(QStringLiteral("Templates/USA/HTML")))
            << QVariant(Installed(QStringLiteral("Templates/ITA/HTML")));
        QTest::newRow("HelpPath") << "HelpPathDelim"
                                  << QVariant(Installed(QStringLiteral("MarkDownHelp/ENG")))
                                  << QVariant(Installed(QStringLiteral("MarkDownHelp/ITA")));
        // The fixture has no key for this folder, so both columns hold the same value.
        QTest::newRow("images") << "ImagesPathDelim" << QVariant(Installed(QStringLiteral("Images")))
                                << QVariant(Installed(QStringLiteral("Images")));
        // ITA is expected in both columns: this folder follows the country set in the registry
        // even when the ini file does not exist.
        QTest::newRow("court pictures of the country")
            << "DesktopImagesPathDelim"
            << QVariant(Installed(QStringLiteral("Images")) + QStringLiteral("ITA/"))
            << QVariant(Installed(QStringLiteral("Images")) + QStringLiteral("ITA/"));
    }
    void settings() {
        QFETCH(QString, name);
        QFETCH(QVariant, defaultValue);
        QFETCH(QVariant, fileValue);
        // Both configs share this registry, so whatever reading the first one does to the country
        // is visible to the second.
        TQXRegistry registry;
        registry.SetCountry(QStringLiteral("ITA"));
        // The folder "no" is never created, so this config has no file to read and must answer
        // with its defaults.
        TQXConfig missing(m_dir.filePath(QStringLiteral("no/Courtlog.ini")), registry);
        QCOMPARE(Setting(missing, name), defaultValue);
        // a file without the country's section made the registry fall back to the default country
        registry.SetCountry(QStringLiteral("ITA"));
        TQXConfig installed(m_iniPath, registry);
        QCOMPARE(Setting(installed, name), fileValue);
    }

    // Only the full pairs it-IT and en-US lead to a country of their own, with "-" or "_" between
    // the parts. Anything else gives EUR, even when the language matches: "it-CH" and a plain "it"
    // are not taken as Italy, nor "en-GB" as the USA.
    void defaultCountry_data() {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("country");
        QTest::newRow("it-IT") << "it-IT"
                               << "ITA";
        QTest::newRow("it_IT as Qt names it") << "it_IT"
                                              << "ITA";
        QTest::newRow("en-US") << "en-US"
                               << "USA";
        QTest::newRow("en_US as Qt names it") << "en_US"
                                              << "USA";
        QTest::newRow("en-GB") << "en-GB"
                               << "EUR";
        QTest::newRow("de-DE") << "de-DE"
                               << "EUR";
        QTest::newRow("it-CH") << "it-CH"
                               << "EUR";
        QTest::newRow("language only") << "it"
                                       << "EUR";
        QTest::newRow("C") << "C"
                           << "EUR";
        QTest::newRow("empty") << ""
                               << "EUR";
    }
    void defaultCountry() {
        QFETCH(QString, locale);
        QFETCH(QString, country);
        QCOMPARE(TQXConfig::DefaultCountryOfLocale(locale), country);
    }

    void countrySection_data() {
        QTest::addColumn<QString>("registryCountry");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("countryAfter");
        QTest::newRow("country with a section") << "USA"
                                                << "Country_USA"
                                                << "USA";
        // The fixture spells the section "Country_ITA". It is found all the same, but the returned
        // section name and the registry keep the spelling that was set, "ita", so code that
        // compares these names must ignore case.
        QTest::newRow("section matched ignoring case") << "ita"
                                                       << "Country_ita"
                                                       << "ita";
        // The expected values come from DefaultCountry() instead of a fixed name, so the row
        // follows whatever that function returns on the machine running the test.
        QTest::newRow("no section: the default country")
            << "XXX" << QString(QStringLiteral("Country_") + TQXConfig::DefaultCountry())
            << TQXConfig::DefaultCountry();
    }
    void countrySection() {
        QFETCH(QString, registryCountry);
        QFETCH(QString, section);
        QFETCH(QString, countryAfter);
        TQXRegistry registry;
        registry.SetCountry(registryCountry);
        TQXConfig config(m_iniPath, registry);
        // The section is asked for before the registry is compared, because a country without a
        // section is replaced along the way. For "XXX" the default country must then be both in
        // the registry object and in the stored preferences.
        QCOMPARE(config.GetCountrySection(), section);
        QCOMPARE(registry.Country(), countryAfter);
        QCOMPARE(StoredPreferences().value(QStringLiteral("Country")).toString(), countryAfter);
    }

    void appLanguage_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("reported");
        QTest::newRow("ITA") << "ITA" << int(mlItalian) << "";
        QTest::newRow("ENG") << "USA" << int(mlEnglish) << "";
        QTest::newRow("DEU") << "DEU" << int(mlGerman) << "";
        // A missing key and an empty value both mean English and are not errors, so no message is
        // expected. Only a code that is present but unknown is reported.
        QTest::newRow("no key: ENG") << "EUR" << int(mlEnglish) << "";
        QTest::newRow("empty: English") << "NONE" << int(mlEnglish) << "";
        QTest::newRow("unknown code") << "BAD" << int(mlEnglish)
                                      << "Translator Error! Language corresponding to XYZ not allowed. "
                                         "English is used instead.";
        // Language codes are matched exactly, unlike country sections, which are found ignoring
        // case. "ita" is therefore treated like the unknown "XYZ": English is used and the code is
        // reported as it was written.
        QTest::newRow("codes are upper case")
            << "LOW" << int(mlEnglish)
            << "Translator Error! Language corresponding to ita not allowed. "
               "English is used instead.";
    }
    void appLanguage() {
        QFETCH(QString, country);
        QFETCH(int, language);
        QFETCH(QString, reported);
        TQXRegistry registry;
        registry.SetCountry(country);
        TQXConfig config(m_iniPath, registry);
        // The recorder has to be in place before the first AppLanguage() call, since it is that
        // call which reports an unknown code.
        const TErrorRecorder errors;
        QCOMPARE(int(config.AppLanguage()), language);
        QCOMPARE(int(config.AppLanguage()), language);
        // said once, however often the language is asked for
        QCOMPARE(errors.Messages(), reported.isEmpty() ? QStringList{} : QStringList{reported});
    }

    void countryLists() {
        TQXRegistry registry;
        // Lower case on purpose of the lookup below: the list holds "ITA", and the selection must
        // still find it at position 1.
        registry.SetCountry(QStringLiteral("ita"));
        TQXConfig config(m_iniPath, registry);
        int selected = -1;
        QString text;
        config.GetCountrySelectionList(selected, text);
        // The names come in file order, joined by CRLF with no line break after the last one.
        QCOMPARE(text, QStringLiteral("United States\r\nItalia\r\nEurope"));
        QCOMPARE(selected, 1);
        // This variant puts the language description of each country's own section before its
        // name: AppLanguageDesc "Italiano" and the entry "ITA=Italia" give "Italiano - Italia".
        // The Id keeps the key of the [Countries] entry.
        const QList<TQXCountry> list = config.GetCountrySelectionStringList(selected);
        QCOMPARE(selected, 1);
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[0].Id, QStringLiteral("USA"));
        QCOMPARE(list[0].Value, QStringLiteral("English - United States"));
        QCOMPARE(list[1].Value, QStringLiteral("Italiano - Italia"));
        QCOMPARE(list[2].Value, QStringLiteral("English - Europe"));
        // asking for the described list first does not change the plain one
        config.GetCountrySelectionList(selected, text);
        QCOMPARE(text, QStringLiteral("United States\r\nItalia\r\nEurope"));
        // Positions count from 0, so with three countries 2 is the last valid one and 3 must raise
        // instead of returning an empty id.
        QCOMPARE(config.GetCountryId(2), QStringLiteral("EUR"));
        QVERIFY_THROWS_EXCEPTION(EListError, config.GetCountryId(3));

        // JPN is not in [Countries]. The selection then goes to the first entry, 0, and not to -1,
        // so a caller always has a valid position for a list that is not empty.
        registry.SetCountry(QStringLiteral("JPN"));
        config.GetCountrySelectionList(selected, text);
        QCOMPARE(selected, 0);
    }

    void colourByAttribute_data() {
        QTest::addColumn<int>("attribute");
        QTest::addColumn<int>("colour");
        // The test stores each attribute's own number as its colour, so these values are also the
        // attribute numbers: caOK is 1 and caFoul is 10.
        QTest::newRow("OK") << int(caOK) << 0x000001;
        QTest::newRow("foul") << int(caFoul) << 0x00000A;
        QTest::newRow("neutral") << int(caNeutral) << 0x0000FF;
        // Numbers outside the attributes, here -1 and caFoul + 1, must give the neutral colour
        // rather than fail.
        QTest::newRow("below the range") << -1 << 0x0000FF;
        QTest::newRow("above the range") << int(caFoul) + 1 << 0x0000FF;
    }
    void colourByAttribute() {
        QFETCH(int, attribute);
        QFETCH(int, colour);
        TQXRegistry registry;
        for (int a = caOK; a <= caFoul; ++a)
            registry.SetColor(TColorAttribute(a), a);
        // Set after the loop so that no colour written there can replace it. 0xFF is larger than
        // the loop's values, which end at 10, so a neutral result cannot be mistaken for an
        // attribute's colour.
        registry.SetNeutralColor(0xFF);
        const TQXConfig config(m_iniPath, registry);
        QCOMPARE(config.GetColorByAttribute(attribute), colour);
    }

    void stringSettingsWriteTheFile() {
        const QString path = m_dir.filePath(QStringLiteral("written.ini"));
        // The leading comment line is there to show that writing one key does not rebuild the file
        // without its comments.
        WriteFile(path, "; kept\r\n[General]\r\nAutoSave=1\r\n");
        TQXRegistry registry;
        {
            // The inner scope destroys this config before the file is read again, so the checks
            // below see what reached the disk and not values held in memory.
            TQXConfig config(path, registry);
            // Section and key are both found ignoring case. A key that is not there gives an empty
            // string, as the next check shows.
            QCOMPARE(config.StringSettings(QStringLiteral("general"), QStringLiteral("autosave")),
                     QStringLiteral("1"));
            QCOMPARE(config.StringSettings(QStringLiteral("General"), QStringLiteral("Missing")), QString());
            config.SetStringSettings(QStringLiteral("General"), QStringLiteral("EmailSupport"),
                                     QStringLiteral("a@b.c"));
        }
        const TQXConfig again(path, registry);
        QCOMPARE(again.EMailSupport(), QStringLiteral("a@b.c"));
        // The new key goes to the end of its section, after the comment and the existing key,
        // which keep their places. The text is expected with "\n" line ends although it was given
        // with "\r\n". Only the beginning is compared, so what follows the section is left open.
        QVERIFY(ReadFile(path).startsWith("; kept\n[General]\nAutoSave=1\nEmailSupport=a@b.c\n"));
    }

    void templateMacro_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        // The macro and the separator after it are replaced together by the folder, which already
        // ends with "/"; this is why no double separator appears. The remaining "\" are turned
        // into "/".
        QTest::newRow("{Template}\\") << "{Template}\\HTML\\Base.xsl"
                                      << "/inst/Templates/ITA/HTML/Base.xsl";
        QTest::newRow("{Template}/") << "{Template}/Base.xsl"
                                     << "/inst/Templates/ITA/Base.xsl";
        QTest::newRow("any case") << "{TEMPLATE}\\Base.ott"
                                  << "/inst/Templates/ITA/Base.ott";
        QTest::newRow("without the macro, as written") << "/srv/report.xsl"
                                                       << "/srv/report.xsl";
        // The separators are converted even when the text holds no macro.
        QTest::newRow("stored with \\") << "C:\\reports\\a.xsl"
                                        << "C:/reports/a.xsl";
        // Without a separator after it the macro is not recognised and stays in the text.
        QTest::newRow("macro without separator stays") << "{Template}Base.xsl"
                                                       << "{Template}Base.xsl";
        // The second macro stays as it is, but its "\" still becomes "/", so the separators are
        // converted over the whole text.
        QTest::newRow("only the first is replaced") << "{Template}\\a;{Template}\\b"
                                                    << "/inst/Templates/ITA/a;{Template}/b";
        // The first {Template} has no separator after it and does not count as a match, so the one
        // replaced is the second.
        QTest::newRow("after a bare macro") << "{Template}-{Template}/x"
                                            << "{Template}-/inst/Templates/ITA/x";
        QTest::newRow("empty") << ""
                               << "";
    }
    void templateMacro() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(QXConfig::ExpandTemplateMacro(text, QStringLiteral("/inst/Templates/ITA/")), expected);
    }

    void missingTemplateListRaises() {
        const QString folder = m_dir.filePath(QStringLiteral("empty/"));
        try {
            // The error is expected from Open() itself, not from a later read, so a caller that
            // gets a list object knows its file was found. The message names the full path.
            TQXTemplateList::Open(folder);
            QFAIL("no error");
        } catch (const EInOutError& e) {
            QCOMPARE(e.Message(), QStringLiteral("File \"%1TemplateList.ini\" not found").arg(folder));
        }
    }

    void templateSelectionList_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("lines");
        // The type's section gives the order and the names of the template sections, and the lines
        // are their Desc values: "1=Full" and "2=Base" lead to "Full page" and "Base page".
        QTest::newRow("HTML, in file order") << int(ttHTML) << "Full page\r\nBase page";
        QTest::newRow("Office") << int(ttOffice) << "Game report";
        QTest::newRow("FO") << int(ttFO) << "Data only";
        QTest::newRow("Spreadsheet") << int(ttSpreadsheet) << "Workbook";
        QTest::newRow("PDF") << int(ttPDF) << "Score sheet";
    }
    void templateSelectionList() {
        QFETCH(int, type);
        QFETCH(QString, lines);
        writeTemplateList();
        const auto list = TQXTemplateList::Open(templatesFolder());
        QString text;
        list->GetSelectionList(TTemplateType(type), text);
        QCOMPARE(text, lines);
    }

    void templateFileOptions_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("team");
        QTest::addColumn<bool>("player");
        QTest::addColumn<bool>("custom");
        const QString t = templatesFolder();
        // line 2 of the choice is key 2
        QTest::newRow("HTML line 2") << int(ttHTML) << 2 << false << t + "HTML/Base.xsl"
                                     << t + "HTML/Base.css" << true << false << false;
        // The double-team file comes from FileNameDoubleTeam, whereas the style stays that of the
        // single-team template. The fixture writes the macro in lower case there, so this row also
        // covers matching it in any case.
        QTest::newRow("HTML double team") << int(ttHTML) << 2 << true << t + "HTML/BaseDouble.xsl"
                                          << t + "HTML/Base.css" << true << false << false;
        // The section has UseTeamMap=-1 and UsePlayerMap=2, so flags other than 0 and 1 count as
        // set, while CustomProducer=0 does not. It has no StyleFileName, which must give an empty
        // style.
        QTest::newRow("HTML line 1") << int(ttHTML) << 1 << false << "/srv/full.xsl"
                                     << "" << true << true << false;
        // The team and player keys are absent from this section, and an absent flag counts as not
        // set.
        QTest::newRow("office, custom producer") << int(ttOffice) << 1 << false << t + "Report.ott"
                                                 << "" << false << false << true;
        QTest::newRow("PDF with its layout") << int(ttPDF) << 1 << false << t + "PDF/Sheet.pdf"
                                             << t + "PDF/Sheet.yaml" << false << false << false;
    }
    void templateFileOptions() {
        QFETCH(int, type);
        QFETCH(int, id);
        QFETCH(bool, doubleTeam);
        QFETCH(QString, file);
        QFETCH(QString, style);
        QFETCH(bool, team);
        QFETCH(bool, player);
        QFETCH(bool, custom);
        writeTemplateList();
        const auto list = TQXTemplateList::Open(templatesFolder());
        // All three options start set and both texts start as "<unset>", so the test notices if
        // the call leaves something untouched. In the office row, for instance, team and player
        // must be taken out, and the style must become empty.
        TTemplateOptions options{tsTeam, tsPlayer, tsCustomProducer};
        QString styleFile = QStringLiteral("<unset>");
        QString templateFile = QStringLiteral("<unset>");
        // The id is the key within the type's section, counted from 1: for HTML, 2 leads to "Base"
        // and from there to the section [Base] with its files and flags.
        list->GetTemplateFileOptions(TTemplateType(type), id, options, styleFile, templateFile, doubleTeam);
        QCOMPARE(templateFile, file);
        QCOMPARE(styleFile, style);
        QCOMPARE(options.Contains(tsTeam), team);
        QCOMPARE(options.Contains(tsPlayer), player);
        QCOMPARE(options.Contains(tsCustomProducer), custom);
    }

    void templateIdNotListedRaisesNamingIt() {
        writeTemplateList();
        const auto list = TQXTemplateList::Open(templatesFolder());
        TTemplateOptions options;
        QString style;
        QString file;
        try {
            // [HTML] has only the keys 1 and 2, so 3 is the first id past the end. The message
            // must name the id, the section and the file.
            list->GetTemplateFileOptions(ttHTML, 3, options, style, file, false);
            QFAIL("no error");
        } catch (const EInOutError& e) {
            QCOMPARE(e.Message(),
                     QStringLiteral("Template 3 is not in section \"HTML\" of file \"%1TemplateList.ini\"")
                         .arg(templatesFolder()));
        }
        // Ids start at 1, so 0 is refused as well, even in a section that has an entry.
        QVERIFY_THROWS_EXCEPTION(EInOutError,
                                 list->GetTemplateFileOptions(ttSpreadsheet, 0, options, style, file, false));
    }

    // The settings the installation ships: the three countries a locale can lead to, each with its
    // language, its template list and the help of its language.
    void shippedCountries_data() {
        QTest::addColumn<QString>("country");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("helpFolder");
        QTest::newRow("ITA") << "ITA" << int(mlItalian) << "MarkDownHelp/ITA/";
        QTest::newRow("USA") << "USA" << int(mlEnglish) << "MarkDownHelp/ENG/";
        // EUR shares the English help with USA, while the test still expects a template folder of
        // its own named after the country.
        QTest::newRow("EUR") << "EUR" << int(mlEnglish) << "MarkDownHelp/ENG/";
    }
    void shippedCountries() {
        QFETCH(QString, country);
        QFETCH(int, language);
        QFETCH(QString, helpFolder);
        // The path is cleaned because the expanded folders are compared with it as plain text, and
        // a leftover ".." would make equal folders look different.
        const QString root = QDir::cleanPath(QStringLiteral(COURTLOG_TEST_DATA "/../../../data"));
        const QString bin = root + QStringLiteral("/bin");
        TQXRegistry registry;
        registry.SetCountry(country);
        TQXConfig shipped(bin + QStringLiteral("/Courtlog.ini"), registry);
        QVERIFY(shipped.ReadSection(QStringLiteral("Countries")).contains(country));
        // An unchanged country here means the file has a section for it; otherwise the name of the
        // default country's section would come back.
        QCOMPARE(shipped.GetCountrySection(), QStringLiteral("Country_") + country);
        const TErrorRecorder errors;
        QCOMPARE(int(shipped.AppLanguage()), language);
        QVERIFY(errors.Messages().isEmpty());
        // the folders as the program beside them finds them
        const auto installed = [&](const QString& ident) {
            // The config's own properties resolve {app} to the folder of the running test program.
            // Here the raw setting is read and {app} is replaced by the shipped bin folder, so the
            // paths lead into the data folder under test.
            QString path;
            NVWin32::ExpandPathMacros(0,
                                      shipped.StringSettings(shipped.GetCountrySection(), ident)
                                          .replace(QStringLiteral("{app}"), bin),
                                      path);
            // The expanded path is expected without a separator at its end, because one is added
            // here before comparing.
            return path + u'/';
        };
        QCOMPARE(installed(QStringLiteral("HelpPath")), root + u'/' + helpFolder);
        QCOMPARE(installed(QStringLiteral("TemplatesPath")),
                 root + QStringLiteral("/Templates/") + country + u'/');
        QCOMPARE(installed(QStringLiteral("XSLTemplatesPath")),
                 root + QStringLiteral("/Templates/") + country + QStringLiteral("/HTML/"));
        // Open() raises when the folder has no TemplateList.ini, so this also checks that the file
        // is there for the country.
        const auto templates = TQXTemplateList::Open(installed(QStringLiteral("TemplatesPath")));
        for (const TTemplateType type : {ttHTML, ttOffice, ttFO, ttSpreadsheet, ttPDF})
            QVERIFY2(templates->SectionExists(TQXTemplateList::TypeSectionName(type)),
                     qPrintable(TQXTemplateList::TypeSectionName(type)));
    }

    void everyDefaultCountryIsShipped() {
        // The file is read directly, without a TQXConfig, so falling back to the default country
        // cannot hide a missing section.
        const TIniFile shipped(
            QDir::cleanPath(QStringLiteral(COURTLOG_TEST_DATA "/../../../data/bin/Courtlog.ini")));
        // One locale for each of the three possible results: ITA, USA and, for a locale without a
        // country of its own, EUR.
        for (const QString& locale :
             {QStringLiteral("it-IT"), QStringLiteral("en-US"), QStringLiteral("fr-FR")})
            QVERIFY(shipped.SectionExists(QStringLiteral("Country_") +
                                          TQXConfig::DefaultCountryOfLocale(locale)));
    }

private:
    // The first five sections number the templates of each type and point to the sections below,
    // which describe them; "[Office] 1=Report" leads to [Report]. The rows of the selection and
    // file option tests are derived from this text, so a change here has to be made there too. The
    // file is written again for each case that uses it.
    void writeTemplateList() {
        QVERIFY(QDir().mkpath(templatesFolder()));
        WriteFile(templatesFolder() + QStringLiteral("TemplateList.ini"),
                  "[HTML]\r\n"
                  "1=Full\r\n"
                  "2=Base\r\n"
                  "[Office]\r\n"
                  "1=Report\r\n"
                  "[FO]\r\n"
                  "1=Data\r\n"
                  "[Spreadsheet]\r\n"
                  "1=Book\r\n"
                  "[PDF]\r\n"
                  "1=Sheet\r\n"
                  "[Base]\r\n"
                  "Desc=Base page\r\n"
                  "FileName={Template}\\HTML\\Base.xsl\r\n"
                  "FileNameDoubleTeam={template}/HTML/BaseDouble.xsl\r\n"
                  "StyleFileName={Template}\\HTML\\Base.css\r\n"
                  "UseTeamMap=1\r\n"
                  "[Full]\r\n"
                  "Desc=Full page\r\n"
                  "FileName=/srv/full.xsl\r\n"
                  "UseTeamMap=-1\r\n"
                  "UsePlayerMap=2\r\n"
                  "CustomProducer=0\r\n"
                  "[Report]\r\n"
                  "Desc=Game report\r\n"
                  "FileName={Template}\\Report.ott\r\n"
                  "CustomProducer=1\r\n"
                  "[Data]\r\n"
                  "Desc=Data only\r\n"
                  "[Book]\r\n"
                  "Desc=Workbook\r\n"
                  "[Sheet]\r\n"
                  "Desc=Score sheet\r\n"
                  "FileName={Template}\\PDF\\Sheet.pdf\r\n"
                  "StyleFileName={Template}\\PDF\\Sheet.yaml\r\n");
    }
};

// The macro creates the application object before any test runs. Installed() depends on it, since
// applicationDirPath() needs an existing application.
QTEST_MAIN(TestQXConfig)
#include "tst_QXConfig.moc"
