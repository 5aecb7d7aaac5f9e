/*
 * Tests the translation of a form's objects from XML level files, with plain QObjects in the place
 * of forms and labels. A typical test writes its level files into a temporary repository, starts
 * the language with InitMultiLanguage, builds an object tree, adds the levels from base to derived
 * with AddForm and lets DoFormTranslation walk the tree. The language setup is global state: the
 * files must be on disk before the levels are added, and cleanup returns to English after each
 * test. Collect mode also writes the levels of a foreign language, and its tests read them back
 * from disk.
 */
#include "common/ErrorRecorder.h"
#include "common/TestFiles.h"
#include "core/NVFormTranslator.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include <QDir>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

// Stand-ins for a form and its controls: objects that publish a caption and a hint.
class TestForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)
public:
    QString caption;
};

class TestLabel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(QString Hint MEMBER hint)
public:
    // The text is set directly, not through the property, so building a label triggers no setter
    // of a derived class.
    TestLabel(QObject* parent, const QString& name, const QString& text) : QObject(parent), caption(text) {
        setObjectName(name);
    }
    QString caption, hint;
};

// A group that makes its items anew whenever its caption is set, as a radio group makes its buttons
// anew from its translated items: the items come back with their design names and texts.
class TestRemakingGroup : public TestLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    TestRemakingGroup(QObject* parent, const QString& name, const QString& text, const QStringList& items)
        : TestLabel(parent, name, text), m_items(items) {
        remake();
    }
    QString Caption() const { return caption; }
    // The derived Caption hides the one of TestLabel, so setting the property by name arrives here
    // and remakes the items with their design texts.
    void SetCaption(const QString& value) {
        caption = value;
        remake();
    }
    TestLabel* Item(int index) const { return findChildren<TestLabel*>().value(index); }

private:
    void remake() {
        qDeleteAll(children());
        // The item Home becomes the label lbHome with the text Home, so a row for lbHome finds it.
        for (const QString& item : m_items)
            new TestLabel(this, QStringLiteral("lb") + item, item);
    }
    // Design texts, kept apart from the labels so that translating a label never changes them.
    QStringList m_items;
};

// A label whose caption takes another object of the form away (a panel that drops a part it no longer
// shows).
class TestRemovingLabel : public TestLabel {
    Q_OBJECT
    Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
public:
    using TestLabel::TestLabel;
    QString Caption() const { return caption; }
    void SetCaption(const QString& value) {
        caption = value;
        // Deleting a null pointer does nothing, so a label without a target, or a second change of
        // caption, does no more than set the text.
        delete removed;
    }
    // Not owned; the QPointer turns null when the object dies, which the test reads afterwards.
    QPointer<QObject> removed;
};

namespace {

// Reads and writes a property as a plain text, as the form library does for texts.
class PropertyTranslator : public TCDSTranslator {
public:
    using TCDSTranslator::TCDSTranslator;
    // A property that the object does not have reads as an empty text, and the answer is still
    // true.
    bool GetPropValue(QObject* component, const QString& propName, QString& value) override {
        value = component->property(propName.toLatin1().constData()).toString();
        return true;
    }
    void SetPropValue(QObject* component, const QString& propName, const QString& value) override {
        component->setProperty(propName.toLatin1().constData(), value);
    }
};

class TestFormTranslator : public TFormTranslator {
public:
    using TFormTranslator::TFormTranslator;

protected:
    // Makes the level read and write properties through PropertyTranslator; the file is named here
    // but not opened.
    TCDSTranslator* CreateLevelTranslator(const QString& fileName, TAppLanguage language) override {
        auto* level = new PropertyTranslator(this);
        level->SetTranslateLang(language);
        level->SetFileName(fileName);
        return level;
    }
};

// One row of a level file. In these tests the status is '*' for a translated text, '!' for one
// without a translation and '?' for one whose original changed after it was translated.
struct Row {
    QString component, property, original, translation;
    QChar status;
};

// The dataset must be open. Append and Post enclose the fields of one record; the caller has to
// save the file afterwards.
void WriteRows(TCDSTranslator& file, const QList<Row>& rows) {
    for (const Row& row : rows) {
        file.Append();
        file.TypeField->SetAsString(QStringLiteral("F"));
        file.CompNameField->SetAsString(row.component);
        file.PropNameField->SetAsString(row.property);
        file.OrigValueField->SetAsString(row.original);
        file.TrxField->SetAsString(row.translation);
        file.StatusField->SetAsString(QString(row.status));
        file.DeletedField->SetAsBoolean(false);
        file.Post();
    }
}

// "component.property=original>translation(status)" of every row of a level file on disk.
QStringList RowsOnDisk(const QString& fileName) {
    std::unique_ptr<TCDSTranslator> file(TCDSTranslator::CreateCDSTranslator(nullptr, mlGerman, fileName));
    file->OpenCDS();
    QStringList rows;
    for (file->First(); !file->Eof(); file->Next())
        rows << QStringLiteral("%1.%2=%3>%4(%5)")
                    .arg(file->CompNameField->AsString(), file->PropNameField->AsString(),
                         file->OrigValueField->AsString(), file->TrxField->AsString(),
                         file->StatusField->AsString());
    return rows;
}

// A form translated from the level "fmGame", whose panel holds the label "lbHome".
struct TPanelForm {
    // The form is declared first because the members after it use its address or hang below it;
    // the order of declaration is the order of initialisation.
    TestForm form;
    QObject* panel = new QObject(&form);
    TestLabel* home = new TestLabel(panel, QStringLiteral("lbHome"), QStringLiteral("Home"));
    TestFormTranslator* translator = new TestFormTranslator(&form);
    TPanelForm() {
        // The panel and the label already exist here, so they are part of this first walk; what a
        // test adds later is not.
        translator->AddForm(&form, QStringLiteral("fmGame"));
        translator->DoFormTranslation();
    }
};

} // namespace

class tst_NVFormTranslator : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Ends in a slash, as the paths are made by appending to it.
    QString m_repository;
    std::unique_ptr<TErrorRecorder> m_errors;

    QString levelFile(const QString& name) const {
        return m_repository + QStringLiteral("DEU/Forms/") + name + QStringLiteral(".xml");
    }
    // The temporary folder starts without levels, so the rows go into a new dataset;
    // SaveReformatXMLUTF8 then writes the file. The folder has to exist by then.
    void writeLevel(const QString& name, const QList<Row>& rows) {
        QDir().mkpath(m_repository + QStringLiteral("DEU/Forms"));
        std::unique_ptr<TCDSTranslator> file(
            TCDSTranslator::CreateCDSTranslator(nullptr, mlGerman, levelFile(name)));
        file->OpenCDS();
        WriteRows(*file, rows);
        file->SaveReformatXMLUTF8(true);
    }
    // "TrxDefine.xml": the caption of a form or a label, the hint of every object.
    void writePropertyList() {
        TCDSTrxPropList list;
        list.SetFileName(m_repository + QStringLiteral("TrxDefine.xml"));
        list.OpenCDS();
        for (const auto& [cls, prop] :
             {std::pair{"TForm", "Caption"}, {"TLabel", "Caption"}, {"TComponent", "Hint"}}) {
            list.Append();
            list.FieldClassName()->SetAsString(QString::fromLatin1(cls));
            list.FieldPropName()->SetAsString(QString::fromLatin1(prop));
            list.FieldTrxKind()->SetAsInteger(0);
            list.Post();
        }
        list.SaveReformatXMLUTF8(true);
    }

private slots:
    void initTestCase() {
        // The property list names classes such as TForm; these entries tie the names to the test
        // classes. TestRemakingGroup and TestRemovingLabel need none of their own, as they derive
        // from TestLabel.
        NVTrxClasses::Register(QStringLiteral("TForm"), "TestForm");
        NVTrxClasses::Register(QStringLiteral("TLabel"), "TestLabel");
    }
    void init() {
        // Runs before each test and data row. Replacing the old QTemporaryDir deletes its folder,
        // so no level file is carried over.
        m_dir = std::make_unique<QTemporaryDir>();
        m_repository = m_dir->path() + u'/';
        writePropertyList();
        m_errors = std::make_unique<TErrorRecorder>();
    }
    // The language is shut down first and then set to plain English without a repository, so the
    // next test starts from the same state; the recorder goes last and is still there during the
    // shutdown.
    void cleanup() {
        NVMultiLanguage::DoneMultiLanguage();
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
        m_errors.reset();
    }

    void inTheOriginalLanguageNothingIsOpened();
    void theMostDerivedRowWins();
    void furtherInstancesShareTheFiles_data();
    void furtherInstancesShareTheFiles();
    void collectModeKeepsTheFilesInStepWithTheDesign();
    void aTextTheBaseHoldsUnchangedIsNotRepeated();
    void aPartRemadeIsTranslatedAgain();
    void collectModeAddsTheTextsOfAPartRemade();
    void aDamagedLevelKeepsTheDesignAndIsReportedOnce();
    void childrenRemadeByATranslationAreTranslated_data();
    void childrenRemadeByATranslationAreTranslated();
    void anObjectATranslationRemovedIsPassedOver();
    void stripsOnlyANumberSuffix_data();
    void stripsOnlyANumberSuffix();
};

void tst_NVFormTranslator::inTheOriginalLanguageNothingIsOpened() {
    // Language and original language are both English; collect mode is on, and even so no level is
    // opened or written.
    NVMultiLanguage::InitMultiLanguage(m_repository, mlEnglish, true, mlEnglish);
    TestForm form;
    auto* translator = new TestFormTranslator(&form);
    // -1 says that no level was added.
    QCOMPARE(translator->AddForm(&form, QStringLiteral("fmMain")), -1);
    translator->DoFormTranslation();
    QVERIFY(translator->GetFormList().empty());
    QVERIFY(!QDir(m_repository + QStringLiteral("ENG")).exists());
}

void tst_NVFormTranslator::theMostDerivedRowWins() {
    // The component name "Self" is the form itself; the other rows name objects below it.
    writeLevel(QStringLiteral("fmBase"), {{"Self", "Caption", "Game", "Spiel", u'*'},
                                          {"lbHome", "Caption", "Home", "Heim", u'*'},
                                          {"lbAway", "Caption", "Away", "Gast", u'*'},
                                          {"lbAway", "Hint", "Away team", "Gastmannschaft", u'*'}});
    writeLevel(QStringLiteral("fmGame"), {{"lbAway", "Caption", "Away", "", u'!'},
                                          {"lbScore", "Caption", "Score", "Spielstand", u'*'}});
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    TestForm form;
    form.caption = QStringLiteral("Game");
    auto* home = new TestLabel(&form, QStringLiteral("lbHome"), QStringLiteral("Home"));
    auto* away = new TestLabel(&form, QStringLiteral("lbAway"), QStringLiteral("Away"));
    away->hint = QStringLiteral("Away team");
    auto* panel = new QObject(&form); // unnamed: walked through, never translated itself
    auto* score = new TestLabel(panel, QStringLiteral("lbScore"), QStringLiteral("Score"));
    auto* unknown = new TestLabel(&form, QStringLiteral("lbFouls"), QStringLiteral("Fouls"));
    auto* translator = new TestFormTranslator(&form);
    // The return value is the index of the level: the base form gets 0, the derived one 1.
    QCOMPARE(translator->AddForm(&form, QStringLiteral("fmBase")), 0);
    QCOMPARE(translator->AddForm(&form, QStringLiteral("fmGame")), 1);
    translator->DoFormTranslation();
    QCOMPARE(form.caption, QStringLiteral("Spiel"));
    QCOMPARE(home->caption, QStringLiteral("Heim"));
    // the derived form's empty row keeps the design text instead of the base form's translation
    QCOMPARE(away->caption, QStringLiteral("Away"));
    // The lookup goes property by property: fmGame has a row for the caption of lbAway but none
    // for its hint, so the hint comes from fmBase.
    QCOMPARE(away->hint, QStringLiteral("Gastmannschaft"));
    QCOMPARE(score->caption, QStringLiteral("Spielstand"));
    QCOMPARE(unknown->caption, QStringLiteral("Fouls"));
    int level = -1;
    // level receives the index of the level that holds the component: 1 for lbScore in fmGame, 0
    // for lbHome in fmBase.
    QVERIFY(translator->GotoComponent(score, level));
    QCOMPARE(level, 1);
    QVERIFY(translator->GotoComponent(home, level));
    QCOMPARE(level, 0);
    // No level has a row for lbFouls, which is also why its caption stayed as designed.
    QVERIFY(!translator->GotoComponent(unknown, level));
    QVERIFY(m_errors->Messages().isEmpty());
}

void tst_NVFormTranslator::furtherInstancesShareTheFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("level");
    QTest::newRow("first instance") << "fmGame"
                                    << "fmGame";
    QTest::newRow("second instance") << "fmGame_1"
                                     << "fmGame";
    QTest::newRow("not a number") << "fmGame_x"
                                  << "fmGame_x";
}

void tst_NVFormTranslator::furtherInstancesShareTheFiles() {
    QFETCH(QString, name);
    QFETCH(QString, level);
    // Only fmGame exists on disk, whatever the row's name: fmGame_1 is cut to fmGame and finds it,
    // while fmGame_x keeps its name and its design text.
    writeLevel(QStringLiteral("fmGame"), {{"lbScore", "Caption", "Score", "Spielstand", u'*'}});
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    TestForm form;
    auto* score = new TestLabel(&form, QStringLiteral("lbScore"), QStringLiteral("Score"));
    auto* translator = new TestFormTranslator(&form);
    translator->AddForm(&form, name);
    translator->DoFormTranslation();
    QCOMPARE(translator->GetFormList().at(0).name, level);
    QCOMPARE(score->caption, level == u"fmGame" ? QStringLiteral("Spielstand") : QStringLiteral("Score"));
}

void tst_NVFormTranslator::collectModeKeepsTheFilesInStepWithTheDesign() {
    // lbHome matches the design below, lbAway has another text there, and lbOld is no longer on
    // the form.
    writeLevel(QStringLiteral("fmGame"), {{"lbHome", "Caption", "Home", "Heim", u'*'},
                                          {"lbAway", "Caption", "Away", "Gast", u'*'},
                                          {"lbOld", "Caption", "Gone", "Weg", u'*'}});
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, true, mlEnglish);
    {
        TestForm form;
        new TestLabel(&form, QStringLiteral("lbHome"), QStringLiteral("Home"));
        new TestLabel(&form, QStringLiteral("lbAway"), QStringLiteral("Visitors"));
        new TestLabel(&form, QStringLiteral("lbNew"), QStringLiteral("Quarter"));
        // A label without a name can't be matched to a row, so it gets none.
        new TestLabel(&form, QString(), QStringLiteral("Nameless"));
        auto* translator = new TestFormTranslator(&form);
        translator->AddForm(&form, QStringLiteral("fmGame"));
    }
    // The changed text Visitors keeps the old translation Gast but with '?', lbNew is added with
    // '!', and the row of lbOld is gone. The rows come back sorted by component name, not in the
    // order of the form.
    QCOMPARE(RowsOnDisk(levelFile(QStringLiteral("fmGame"))),
             (QStringList{QStringLiteral("lbAway.Caption=Visitors>Gast(?)"),
                          QStringLiteral("lbHome.Caption=Home>Heim(*)"),
                          QStringLiteral("lbNew.Caption=Quarter>(!)")}));
}

void tst_NVFormTranslator::aTextTheBaseHoldsUnchangedIsNotRepeated() {
    writeLevel(QStringLiteral("fmBase"), {{"lbHome", "Caption", "Home", "Heim", u'*'}});
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, true, mlEnglish);
    {
        TestForm form;
        // each level is added once its part of the form is built
        new TestLabel(&form, QStringLiteral("lbHome"), QStringLiteral("Home"));
        auto* translator = new TestFormTranslator(&form);
        translator->AddForm(&form, QStringLiteral("fmBase"));
        // Made between the two AddForm calls, so it belongs to the derived level.
        new TestLabel(&form, QStringLiteral("lbScore"), QStringLiteral("Score"));
        translator->AddForm(&form, QStringLiteral("fmGame"));
    }
    // fmGame sees lbHome as well, but fmBase holds it with the same original, so just lbScore gets
    // a row.
    QCOMPARE(RowsOnDisk(levelFile(QStringLiteral("fmGame"))),
             QStringList{QStringLiteral("lbScore.Caption=Score>(!)")});
}

// A panel that remakes its widgets after the form was translated (a field layout laid out again) gets
// their translations again, found through any of its descendants; an object outside any translated
// form has no translator.
void tst_NVFormTranslator::aPartRemadeIsTranslatedAgain() {
    writeLevel(QStringLiteral("fmGame"),
               {{"lbHome", "Caption", "Home", "Heim", u'*'}, {"lbAway", "Caption", "Away", "Gast", u'*'}});
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    TPanelForm f;
    QCOMPARE(f.home->caption, QStringLiteral("Heim"));
    // the panel's labels made anew, with their design texts
    delete f.home;
    // f.home points to a deleted object from here on; the checks use the new labels.
    auto* again = new TestLabel(f.panel, QStringLiteral("lbHome"), QStringLiteral("Home"));
    auto* away = new TestLabel(f.panel, QStringLiteral("lbAway"), QStringLiteral("Away"));
    QCOMPARE(TFormTranslator::Of(away), f.translator);
    TFormTranslator::Of(f.panel)->TranslatePart(f.panel);
    QCOMPARE(again->caption, QStringLiteral("Heim"));
    QCOMPARE(away->caption, QStringLiteral("Gast"));
    QObject outside;
    QCOMPARE(TFormTranslator::Of(&outside), nullptr);
}

// In collect mode a part remade later adds the rows of its new texts; a row the form's own walk judged
// keeps its original, though the part now shows the translation.
void tst_NVFormTranslator::collectModeAddsTheTextsOfAPartRemade() {
    writeLevel(QStringLiteral("fmGame"), {{"lbHome", "Caption", "Home", "Heim", u'*'}});
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, true, mlEnglish);
    {
        // The block destroys the form before the file is read back from disk.
        TPanelForm f;
        QCOMPARE(f.home->caption, QStringLiteral("Heim"));
        new TestLabel(f.panel, QStringLiteral("lbQuarter"), QStringLiteral("Quarter"));
        // lbHome shows Heim by now. Were that taken as its original, the row would count as
        // changed; it stays Home>Heim(*).
        f.translator->TranslatePart(f.panel);
    }
    QCOMPARE(RowsOnDisk(levelFile(QStringLiteral("fmGame"))),
             (QStringList{QStringLiteral("lbHome.Caption=Home>Heim(*)"),
                          QStringLiteral("lbQuarter.Caption=Quarter>(!)")}));
}

void tst_NVFormTranslator::aDamagedLevelKeepsTheDesignAndIsReportedOnce() {
    writeLevel(QStringLiteral("fmBase"), {{"lbHome", "Caption", "Home", "Heim", u'*'}});
    // The XML breaks off inside the DATAPACKET tag, so this level can't be read.
    WriteFile(levelFile(QStringLiteral("fmGame")), "<?xml version=\"1.0\"?>\r\n<DATAPACKET");
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    // Two instances load the same damaged file, yet the recorder ends with one message.
    for (int instance = 0; instance < 2; ++instance) {
        TestForm form;
        auto* home = new TestLabel(&form, QStringLiteral("lbHome"), QStringLiteral("Home"));
        auto* translator = new TestFormTranslator(&form);
        translator->AddForm(&form, QStringLiteral("fmBase"));
        translator->AddForm(&form, QStringLiteral("fmGame"));
        translator->DoFormTranslation();
        // fmBase has a good row for lbHome, but the damaged level above it keeps even this text as
        // designed.
        QCOMPARE(home->caption, QStringLiteral("Home"));
    }
    QCOMPARE(m_errors->Messages().size(), 1);
}

void tst_NVFormTranslator::childrenRemadeByATranslationAreTranslated_data() {
    QTest::addColumn<bool>("partAgain");
    QTest::newRow("the form's walk") << false;
    QTest::newRow("a part walked again") << true;
}

// The walk takes an object's children as they are once the object is translated: the items the group
// made anew are translated, and the ones it deleted are never read.
void tst_NVFormTranslator::childrenRemadeByATranslationAreTranslated() {
    QFETCH(bool, partAgain);
    writeLevel(QStringLiteral("fmGame"), {{"grSides", "Caption", "Sides", "Seiten", u'*'},
                                          {"lbHome", "Caption", "Home", "Heim", u'*'},
                                          {"lbAway", "Caption", "Away", "Gast", u'*'}});
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    // The form is translated before the group exists, so the walk below is the first to meet the
    // group.
    TPanelForm f;
    auto* group = new TestRemakingGroup(f.panel, QStringLiteral("grSides"), QStringLiteral("Sides"),
                                        {QStringLiteral("Home"), QStringLiteral("Away")});
    if (partAgain)
        f.translator->TranslatePart(f.panel);
    else
        f.translator->DoFormTranslation();
    // Setting Seiten makes the group delete its items and build new ones reading Home and Away;
    // the walk then translates these.
    QCOMPARE(group->caption, QStringLiteral("Seiten"));
    // The item has the same name as the panel's label lbHome, so one row serves both.
    QCOMPARE(group->Item(0)->caption, QStringLiteral("Heim"));
    QCOMPARE(group->Item(1)->caption, QStringLiteral("Gast"));
    QCOMPARE(f.home->caption, QStringLiteral("Heim"));
    QVERIFY(m_errors->Messages().isEmpty());
}

// An object that an earlier translation of the walk removed is passed over; the walk goes on with
// the objects after it, and with the children of the one that removed it.
void tst_NVFormTranslator::anObjectATranslationRemovedIsPassedOver() {
    writeLevel(QStringLiteral("fmGame"), {{"lbHome", "Caption", "Home", "Heim", u'*'},
                                          {"lbScore", "Caption", "Score", "Spielstand", u'*'},
                                          {"lbAway", "Caption", "Away", "Gast", u'*'},
                                          {"lbFouls", "Caption", "Fouls", "Fouls", u'*'}});
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    TestForm form;
    // Children are walked in the order they were made: first lbHome, whose new caption deletes the
    // panel, then the place of the panel, then lbAway.
    auto* home = new TestRemovingLabel(&form, QStringLiteral("lbHome"), QStringLiteral("Home"));
    auto* score = new TestLabel(home, QStringLiteral("lbScore"), QStringLiteral("Score"));
    auto* panel = new QObject(&form);
    home->removed = panel;
    new TestLabel(panel, QStringLiteral("lbFouls"), QStringLiteral("Fouls"));
    auto* away = new TestLabel(&form, QStringLiteral("lbAway"), QStringLiteral("Away"));
    auto* translator = new TestFormTranslator(&form);
    translator->AddForm(&form, QStringLiteral("fmGame"));
    translator->DoFormTranslation();
    QVERIFY(home->removed.isNull());
    QCOMPARE(home->caption, QStringLiteral("Heim"));
    QCOMPARE(score->caption, QStringLiteral("Spielstand"));
    QCOMPARE(away->caption, QStringLiteral("Gast"));
    QVERIFY(m_errors->Messages().isEmpty());
}

void tst_NVFormTranslator::stripsOnlyANumberSuffix_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stripped");
    QTest::newRow("number") << "fmMain_2"
                            << "fmMain";
    // Just the last underscore and the digits after it are cut: fm_Main_12 gives fm_Main, not fm.
    QTest::newRow("two underscores") << "fm_Main_12"
                                     << "fm_Main";
    QTest::newRow("word") << "fm_Main"
                          << "fm_Main";
    QTest::newRow("nothing after") << "fmMain_"
                                   << "fmMain_";
    QTest::newRow("no underscore") << "fmMain"
                                   << "fmMain";
}

void tst_NVFormTranslator::stripsOnlyANumberSuffix() {
    QFETCH(QString, name);
    QFETCH(QString, stripped);
    QCOMPARE(NVMultiLanguage::StripNumberSuffix(name), stripped);
}

QTEST_GUILESS_MAIN(tst_NVFormTranslator)
#include "tst_NVFormTranslator.moc"
