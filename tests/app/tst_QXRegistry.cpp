/*
 * Checks how TQXRegistry reads, changes and saves the user's preferences, with user settings
 * redirected to a temporary folder. The store is emptied before each test and each data row. A
 * test then writes through StoredPreferences() or through a TQXRegistry setter and looks at the
 * result from the other side. A second TQXRegistry, made after the writing is done, plays the next
 * start of the program. The shared tables name a preference by its stored name, and two helpers
 * turn that name into a getter or a setter call.
 */
#include "app/config/QXConfig.h"

#include "controls/style/StyleCatalogue.h"
#include "model/MScoringViews.h"

#include "StoredPreferences.h"
#include "common/TestFiles.h"

#include <QFontDatabase>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

namespace {

// A preference by its stored name, read through the object's own property.
QVariant Property(const TQXRegistry& r, const QString& name) {
    // Built once, on the first call, and reused by later rows. Wrapping each getter's result in a
    // QVariant lets one test body compare strings, integers, switches and lists alike. The font is
    // reduced to its family here, since its size has an entry of its own, FontHeight.
    static const QHash<QString, std::function<QVariant(const TQXRegistry&)>> properties = {
        {QStringLiteral("Country"), [](const TQXRegistry& x) { return QVariant(x.Country()); }},
        {QStringLiteral("DefaultWorkingPath"),
         [](const TQXRegistry& x) { return QVariant(x.DefaultWorkingPath()); }},
        {QStringLiteral("ShootPictureDifferentColors"),
         [](const TQXRegistry& x) { return QVariant(x.MappaTiro_ColoriDiversi()); }},
        {QStringLiteral("ShootMapFullScreen"),
         [](const TQXRegistry& x) { return QVariant(x.MappaTiro_FullScreen()); }},
        {QStringLiteral("ShootSimbolSize"),
         [](const TQXRegistry& x) { return QVariant(x.MappaTiro_SimbolSize()); }},
        {QStringLiteral("ShootMapLeft"), [](const TQXRegistry& x) { return QVariant(x.MappaTiro_Left()); }},
        {QStringLiteral("ShootMapTop"), [](const TQXRegistry& x) { return QVariant(x.MappaTiro_Top()); }},
        {QStringLiteral("ShootMapHeight"),
         [](const TQXRegistry& x) { return QVariant(x.MappaTiro_Height()); }},
        {QStringLiteral("ShootMapWidth"), [](const TQXRegistry& x) { return QVariant(x.MappaTiro_Width()); }},
        {QStringLiteral("Style"), [](const TQXRegistry& x) { return QVariant(x.StyleName()); }},
        {QStringLiteral("FontHeight"), [](const TQXRegistry& x) { return QVariant(x.FontHeight()); }},
        {QStringLiteral("Font"), [](const TQXRegistry& x) { return QVariant(x.Font().family()); }},
        {QStringLiteral("HistoryFiles"), [](const TQXRegistry& x) { return QVariant(x.HistoryFiles()); }},
    };
    // For a name that is not in the table, value() gives an empty std::function, and calling that
    // throws std::bad_function_call. A new data row therefore needs its entry above first.
    return properties.value(name)(r);
}

// A setter by the stored name of its value.
void SetProperty(TQXRegistry& r, const QString& name, const QVariant& value) {
    // Font, FontHeight and HistoryFiles have no branch: they change through SetFont with SaveFont
    // and through AddHistoryFile, which have tests of their own. QFAIL in its default form records
    // the failure and returns from this helper only, so the calling test still runs on to its next
    // check.
    if (name == u"Country")
        r.SetCountry(value.toString());
    else if (name == u"DefaultWorkingPath")
        r.SetDefaultWorkingPath(value.toString());
    else if (name == u"ShootPictureDifferentColors")
        r.SetMappaTiro_ColoriDiversi(value.toBool());
    else if (name == u"ShootMapFullScreen")
        r.SetMappaTiro_FullScreen(value.toBool());
    else if (name == u"ShootSimbolSize")
        r.SetMappaTiro_SimbolSize(value.toInt());
    else if (name == u"ShootMapLeft")
        r.SetMappaTiro_Left(value.toInt());
    else if (name == u"ShootMapTop")
        r.SetMappaTiro_Top(value.toInt());
    else if (name == u"ShootMapHeight")
        r.SetMappaTiro_Height(value.toInt());
    else if (name == u"ShootMapWidth")
        r.SetMappaTiro_Width(value.toInt());
    else if (name == u"Style")
        r.SetStyleName(value.toString());
    else
        QFAIL(qPrintable(QStringLiteral("no setter for ") + name));
}

// Both ends are included: Files(1, 3) gives g1, g2 and g3. Used as a history, which starts with
// the newest file, the highest number is the oldest entry.
QStringList Files(int first, int last) {
    QStringList names;
    for (int i = first; i <= last; ++i)
        names << QStringLiteral("/games/g%1.qxgame").arg(i);
    return names;
}

} // namespace

// The temporary folder is a member so that it exists for as long as the tests run; QTemporaryDir
// removes it when the test object is destroyed.
class TestQXRegistry : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        // Qt applies the path only to QSettings objects created afterwards. Qt Test runs
        // initTestCase() before the first init(), so the redirect is in place before the store is
        // first emptied.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, m_dir.path());
    }
    // Qt Test calls this before each data row too, so no row sees what the previous one stored.
    void init() { StoredPreferences().clear(); }

    // A first run (nothing stored) and a run with every value stored.
    void values_data() {
        // In the numeric and switch rows the stored value differs from the default, so a getter
        // that ignored the store would fail. A left edge of -20 shows that negative positions are
        // kept, and a top edge of 0 that a stored zero is not mistaken for a missing value.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("defaultValue");
        QTest::addColumn<QVariant>("storedValue");
        QTest::newRow("Country") << "Country" << QVariant(TQXConfig::DefaultCountry()) << QVariant("ITA");
        QTest::newRow("DefaultWorkingPath")
            << "DefaultWorkingPath" << QVariant("") << QVariant("/home/scout/Games");
        QTest::newRow("ShootPictureDifferentColors")
            << "ShootPictureDifferentColors" << QVariant(false) << QVariant(true);
        QTest::newRow("ShootMapFullScreen") << "ShootMapFullScreen" << QVariant(false) << QVariant(true);
        QTest::newRow("ShootSimbolSize") << "ShootSimbolSize" << QVariant(1) << QVariant(2);
        QTest::newRow("ShootMapLeft") << "ShootMapLeft" << QVariant(100) << QVariant(-20);
        QTest::newRow("ShootMapTop") << "ShootMapTop" << QVariant(30) << QVariant(0);
        QTest::newRow("ShootMapHeight") << "ShootMapHeight" << QVariant(600) << QVariant(700);
        QTest::newRow("ShootMapWidth") << "ShootMapWidth" << QVariant(800) << QVariant(1200);
        QTest::newRow("Style") << "Style" << QVariant(StyleCatalogue::DefaultStyleName())
                               << QVariant("Slate Breeze");
        // The expected default is asked of Qt at run time, because the general system font differs
        // from one machine to another.
        QTest::newRow("Font") << "Font"
                              << QVariant(QFontDatabase::systemFont(QFontDatabase::GeneralFont).family())
                              << QVariant("DejaVu Serif");
        // The height is the pixel size with a minus sign: -14 stands for a font 14 pixels high.
        QTest::newRow("FontHeight") << "FontHeight" << QVariant(-14) << QVariant(-20);
        QTest::newRow("HistoryFiles")
            << "HistoryFiles" << QVariant(QStringList{})
            << QVariant(QStringList{QStringLiteral("/a.qxgame"), QStringLiteral("/b.qxgame")});
    }
    void values() {
        QFETCH(QString, name);
        QFETCH(QVariant, defaultValue);
        QFETCH(QVariant, storedValue);
        {
            // This object is made while the store is still empty, so what it returns can only be
            // defaults. It is gone before the values are written.
            const TQXRegistry firstRun;
            QCOMPARE(Property(firstRun, name), defaultValue);
        }
        {
            QSettings s = StoredPreferences();
            // The list is kept as one string, not as a list value, so the row's two names are
            // stored as "/a.qxgame", CR LF, "/b.qxgame". Storing the QStringList itself would test
            // a format the setters do not write.
            if (name == u"HistoryFiles")
                s.setValue(name, storedValue.toStringList().join(QStringLiteral("\r\n")));
            else
                s.setValue(name, storedValue);
            // a height alone is no font: it needs its name
            if (name == u"FontHeight") s.setValue(QStringLiteral("Font"), QStringLiteral("DejaVu Sans"));
        }
        // Made after the block above has closed its QSettings object, so it meets the preferences
        // as a new start would.
        const TQXRegistry again;
        QCOMPARE(Property(again, name), storedValue);
    }

    // The model names files in the scout's working folder (a team's logo): the stored folder with its
    // delimiter, whichever way it was stored, and nothing while the scout has chosen none.
    void workingFolderOfTheModel_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("folder");
        QTest::newRow("none chosen") << ""
                                     << "";
        QTest::newRow("as the main window stores it") << "/home/scout/Games"
                                                      << "/home/scout/Games/";
        QTest::newRow("with its delimiter") << "/home/scout/Games/"
                                            << "/home/scout/Games/";
        // The closing backslash already counts as a delimiter, so the path comes back unchanged,
        // with neither a slash added nor its backslashes converted.
        QTest::newRow("from the original program") << "C:\\Games\\"
                                                   << "C:\\Games\\";
    }
    void workingFolderOfTheModel() {
        QFETCH(QString, stored);
        QFETCH(QString, folder);
        StoredPreferences().setValue(QStringLiteral("DefaultWorkingPath"), stored);
        const TQXRegistry registry;
        QCOMPARE(registry.DefaultWorkingPathDelim(), folder);
        // the model asks the program for the folder each time: a folder the scout changes is followed
        MScoring::SetWorkingPathProvider([&registry] { return registry.DefaultWorkingPathDelim(); });
        QCOMPARE(MScoring::WorkingPath(), folder);
        // The provider holds a reference to the local registry, so it is removed before that
        // object goes out of scope; a later call to WorkingPath() would otherwise read a destroyed
        // object.
        MScoring::SetWorkingPathProvider({});
    }

    // With only the name stored, the missing height falls back to 14 pixels and the stored family
    // is still used. Font() reports the size as 14 and FontHeight() as -14, two views of the same
    // value.
    void aFontWithoutHeightIsFourteenPixels() {
        StoredPreferences().setValue(QStringLiteral("Font"), QStringLiteral("DejaVu Sans"));
        const TQXRegistry r;
        QCOMPARE(r.Font().family(), QStringLiteral("DejaVu Sans"));
        QCOMPARE(r.Font().pixelSize(), 14);
        QCOMPARE(r.FontHeight(), -14);
    }

    // Text that is no number must not turn into 0, which is what a plain toInt() gives on failure:
    // a map 0 pixels wide would be useless. The expected 800 and 39168 are the same defaults as in
    // values_data and defaultColourTable_data.
    void malformedStoredNumbersGiveTheDefault() {
        StoredPreferences().setValue(QStringLiteral("ShootMapWidth"), QStringLiteral("wide"));
        StoredPreferences().setValue(QStringLiteral("ColorOK"), QStringLiteral("green"));
        const TQXRegistry r;
        QCOMPARE(r.MappaTiro_Width(), 800);
        QCOMPARE(r.OKColor(), 39168);
    }

    // What a setter stores is what the next start reads.
    void settersWrite_data() {
        // The numbers and switches here differ from the defaults in values_data on purpose. A
        // setter that skips a value it already holds would write nothing for a default, and the
        // check that the name is in the store would fail.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QVariant>("value");
        QTest::newRow("Country") << "Country" << QVariant("USA");
        QTest::newRow("DefaultWorkingPath") << "DefaultWorkingPath" << QVariant("/srv/games");
        QTest::newRow("ShootPictureDifferentColors") << "ShootPictureDifferentColors" << QVariant(true);
        QTest::newRow("ShootMapFullScreen") << "ShootMapFullScreen" << QVariant(true);
        QTest::newRow("ShootSimbolSize") << "ShootSimbolSize" << QVariant(0);
        QTest::newRow("ShootMapLeft") << "ShootMapLeft" << QVariant(5);
        QTest::newRow("ShootMapTop") << "ShootMapTop" << QVariant(6);
        QTest::newRow("ShootMapHeight") << "ShootMapHeight" << QVariant(480);
        QTest::newRow("ShootMapWidth") << "ShootMapWidth" << QVariant(640);
        QTest::newRow("Style") << "Style" << QVariant("Slate Breeze");
    }
    void settersWrite() {
        QFETCH(QString, name);
        QFETCH(QVariant, value);
        {
            TQXRegistry r;
            SetProperty(r, name, value);
            // Three places are checked in turn: the object itself, the store while the object is
            // still alive, and a new object that knows only what was stored.
            QCOMPARE(Property(r, name), value);
            // written at once, not when the object goes
            QVERIFY(StoredPreferences().contains(name));
        }
        const TQXRegistry next;
        QCOMPARE(Property(next, name), value);
    }

    // The window and choice setters skip a value they already hold; the style and colours do not, so
    // what the user applied is stored even when another program changed it meanwhile.
    void onlyStyleAndColoursWriteAnUnchangedValue() {
        // The object first holds all three values, then the store is changed behind its back, then
        // the same values are set again. Country stays at "USA" because the object still holds
        // "ITA" and skips the write. Style goes from "Other" back to "Slate Breeze", and ColorKO
        // from 0 back to clRed.
        TQXRegistry r;
        r.SetCountry(QStringLiteral("ITA"));
        r.SetStyleName(QStringLiteral("Slate Breeze"));
        r.SetKOColor(clRed);
        StoredPreferences().setValue(QStringLiteral("Country"), QStringLiteral("USA"));
        StoredPreferences().setValue(QStringLiteral("Style"), QStringLiteral("Other"));
        StoredPreferences().setValue(QStringLiteral("ColorKO"), 0);
        r.SetCountry(QStringLiteral("ITA"));
        r.SetStyleName(QStringLiteral("Slate Breeze"));
        r.SetKOColor(clRed);
        QCOMPARE(StoredPreferences().value(QStringLiteral("Country")).toString(), QStringLiteral("USA"));
        QCOMPARE(StoredPreferences().value(QStringLiteral("Style")).toString(),
                 QStringLiteral("Slate Breeze"));
        QCOMPARE(StoredPreferences().value(QStringLiteral("ColorKO")).toInt(), int(clRed));
    }

    void fontIsSavedByNameAndHeight() {
        {
            TQXRegistry r;
            QFont font(QStringLiteral("DejaVu Serif"));
            font.setPixelSize(22);
            r.SetFont(font);
            // SetFont changes only the object. Nothing reaches the store until SaveFont, which
            // writes the name and the height together; for 22 pixels the height is stored as -22.
            QVERIFY(!StoredPreferences().contains(QStringLiteral("Font")));
            r.SaveFont();
            QCOMPARE(StoredPreferences().value(QStringLiteral("Font")).toString(),
                     QStringLiteral("DejaVu Serif"));
            QCOMPARE(StoredPreferences().value(QStringLiteral("FontHeight")).toInt(), -22);
        }
        const TQXRegistry next;
        QCOMPARE(next.Font().family(), QStringLiteral("DejaVu Serif"));
        QCOMPARE(next.Font().pixelSize(), 22);
    }

    // Each row ties an attribute to the name it is stored under and to its default colour.
    // Changing a stored name would make colours that users have already saved unreadable. The
    // attribute travels as an int and is cast back in the test.
    void defaultColourTable_data() {
        QTest::addColumn<int>("attribute");
        QTest::addColumn<QString>("valueName");
        QTest::addColumn<int>("value");
        QTest::newRow("neutral") << int(caNeutral) << "ColorNeutral" << 12632256;
        QTest::newRow("OK") << int(caOK) << "ColorOK" << 39168;
        QTest::newRow("KO") << int(caKO) << "ColorKO" << 255;
        QTest::newRow("perc") << int(caPerc) << "ColorPerc" << 16776960;
        QTest::newRow("positive") << int(caPositive) << "ColorPositive" << 46848;
        QTest::newRow("negative") << int(caNegative) << "ColorNegative" << 5197823;
        QTest::newRow("total") << int(caTotal) << "ColorTotal" << 1490665;
        QTest::newRow("position") << int(caPosition) << "ColorPosition" << 6381921;
        QTest::newRow("score") << int(caScore) << "ColorScore" << 65535;
        QTest::newRow("time") << int(caTime) << "ColorTime" << 8421376;
        QTest::newRow("foul") << int(caFoul) << "ColorFoul" << 0;
    }
    void defaultColourTable() {
        QFETCH(int, attribute);
        QFETCH(QString, valueName);
        QFETCH(int, value);
        const auto a = TColorAttribute(attribute);
        QCOMPARE(TQXRegistry::ColorValueName(a), valueName);
        {
            TQXRegistry r;
            QCOMPARE(r.Color(a), value);
            // 0x123456 equals none of the defaults in the table, so it shows which side a reset
            // has reached. ResetDefaultColors(false) restores the object but leaves 0x123456 in
            // the store.
            r.SetColor(a, 0x123456);
            r.ResetDefaultColors(false);
            QCOMPARE(r.Color(a), value);
            // not written: the stored colour stays the one set
            QCOMPARE(StoredPreferences().value(valueName).toInt(), 0x123456);
            // The reset has just put the default back in the object, so the colour is moved away
            // from it again before the reset that also writes.
            r.SetColor(a, 0x123456);
            r.ResetDefaultColors(true);
            QCOMPARE(StoredPreferences().value(valueName).toInt(), value);
        }
    }

    // All eleven colours, the last two of the table too, come back at the next start, stored as plain
    // integers that any program reading the settings understands.
    void appliedColoursAreReadAtTheNextStart() {
        {
            TQXRegistry r;
            // Each attribute gets its own value, so two colours swapped in reading or writing
            // would show. The attributes count from 0 to 10: neutral gets 0x010101, which is
            // 65793, and foul gets eleven times that, 0x0B0B0B or 723723.
            for (int a = caNeutral; a <= caFoul; ++a)
                r.SetColor(TColorAttribute(a), 0x010101 * (a + 1));
        }
        // The file is read as raw text because QSettings would convert the value on reading and so
        // hide how it was written.
        const QByteArray file = ReadFile(StoredPreferences().fileName());
        QVERIFY2(file.contains("ColorFoul=723723"), file.constData());
        QVERIFY2(file.contains("ColorNeutral=65793"), file.constData());
        const TQXRegistry next;
        for (int a = caNeutral; a <= caFoul; ++a)
            QCOMPARE(next.Color(TColorAttribute(a)), 0x010101 * (a + 1));
        QCOMPARE(next.FoulColor(), 0x0B0B0B);
        QCOMPARE(next.NeutralColor(), 0x010101);
    }

    void history_data() {
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<QString>("added");
        QTest::addColumn<int>("maxFiles");
        QTest::addColumn<QStringList>("expected");
        // An empty stored list stands for a store without the value: history() writes nothing in
        // that case.
        QTest::newRow("first game") << QStringList{} << "/g/a.qxgame" << 10 << QStringList{"/g/a.qxgame"};
        QTest::newRow("opened again moves to the top")
            << QStringList{"/g/a.qxgame", "/g/b.qxgame", "/g/c.qxgame"} << "/g/c.qxgame" << 10
            << QStringList{"/g/c.qxgame", "/g/a.qxgame", "/g/b.qxgame"};
        // two files on this system, so two entries
        QTest::newRow("other case is another file")
            << QStringList{"/g/Final.qxgame"} << "/g/final.qxgame" << 10
            << QStringList{"/g/final.qxgame", "/g/Final.qxgame"};
        // The new name goes in front of g1 to g10, which makes eleven, and the last one, g10,
        // drops out.
        QTest::newRow("eleventh drops the oldest")
            << Files(1, 10) << "/games/new.qxgame" << 10 << (QStringList{"/games/new.qxgame"} + Files(1, 9));
        // A list longer than the maximum is still read in full, all 15 names. The cut comes with
        // the next addition, when g10 to g15 go.
        QTest::newRow("too long a stored list is cut to the maximum")
            << Files(1, 15) << "/games/new.qxgame" << 10 << (QStringList{"/games/new.qxgame"} + Files(1, 9));
        // Both copies of the added name are taken out before it goes in front once, so a, b, a
        // becomes a, b.
        QTest::newRow("a stored duplicate goes too")
            << QStringList{"/g/a.qxgame", "/g/b.qxgame", "/g/a.qxgame"} << "/g/a.qxgame" << 10
            << QStringList{"/g/a.qxgame", "/g/b.qxgame"};
    }
    void history() {
        QFETCH(QStringList, stored);
        QFETCH(QString, added);
        QFETCH(int, maxFiles);
        QFETCH(QStringList, expected);
        if (!stored.isEmpty())
            StoredPreferences().setValue(QStringLiteral("HistoryFiles"), stored.join(QStringLiteral("\r\n")));
        {
            TQXRegistry r;
            QCOMPARE(r.HistoryFiles(), stored);
            r.AddHistoryFile(added, maxFiles);
            QCOMPARE(r.HistoryFiles(), expected);
        }
        // one value, the names joined by CR LF, newest first
        QCOMPARE(StoredPreferences().value(QStringLiteral("HistoryFiles")).toString(),
                 expected.join(QStringLiteral("\r\n")));
        const TQXRegistry next;
        QCOMPARE(next.HistoryFiles(), expected);
    }
};

// The font tests need the application object that this macro creates. The class with Q_OBJECT is
// declared in a .cpp, so its moc output has to be included after it.
QTEST_MAIN(TestQXRegistry)
#include "tst_QXRegistry.moc"
