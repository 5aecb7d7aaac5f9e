/*
 * Tests how the texts of widgets are read and replaced for translation, first object by object and
 * then for a whole form. FindAdapter picks an adapter by kind number and object; the helpers Read
 * and Write put it to work on single objects that Fixtures builds by name. The last two tests
 * write a property list into a temporary repository and run TFormTranslatorWidgets over the form
 * from makeForm, once to translate it and once to collect its original texts. The registered
 * adapters and the language settings are global, so initTestCase registers once and cleanup resets
 * the language after each test.
 */
#include "common/ErrorRecorder.h"
#include "common/TrxFiles.h"
#include "controls/bars/CategoryButtons.h"
#include "controls/translation/NVMultiLanguageWidgets.h"
#include "controls/edits/NVXRadioGroup.h"
#include "controls/edits/NVXToggleSwitch.h"
#include "core/NVMultiLanguage.h"
#include "core/NVTrxDataSets.h"
#include "platform/db/Field.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <functional>
#include <map>
#include <memory>

using namespace NVTrxWidgets;

// A status bar of text panels, as the shell's is.
class PanelBar : public QStatusBar, public TNVStatusPanels {
    Q_OBJECT
public:
    // Filled directly by the fixture; the overrides below read and write it by index.
    QStringList panels;
    int StatusPanelCount() const override { return int(panels.size()); }
    QString StatusPanelText(int index) const override { return panels.at(index); }
    // The index has to be below StatusPanelCount, because QList does not grow on access. A
    // translation with more lines than panels must therefore be cut off before it gets here.
    void SetStatusPanelText(int index, const QString& text) override { panels[index] = text; }
};

// A grid of another library, whose column titles that library makes translatable.
class TitledGrid : public QObject {
    Q_OBJECT
public:
    // A plain member and no Qt property, so the meta-object system cannot reach it. The titles
    // become translatable through the adapter that initTestCase registers for this class.
    QStringList titles;
};
// Adds nothing of its own. The grid fixture uses it to show that an adapter registered for
// "TitledGrid" also serves classes derived from it; Q_OBJECT gives it a class name of its own, so
// the lookup has to go up to the base.
class SortedTitledGrid : public TitledGrid {
    Q_OBJECT
};

// A button group that owns its buttons, as a form does.
class OwningButtonGroup : public QButtonGroup {
    Q_OBJECT
public:
    // QButtonGroup does not own its buttons, so they are held here. Members are destroyed before
    // the base class, which means each button can still take itself out of a living group.
    std::vector<std::unique_ptr<QPushButton>> buttonsHeld;
};

namespace {

// Lists travel as one text with this line end after each entry, the last one included. The toggle
// switch is the exception: its two captions have no line end after the second.
const QString CRLF = QStringLiteral("\r\n");

using TFixture = std::function<std::unique_ptr<QObject>()>;

// Builds a T, lets setUp fill it and hands it over as a QObject, whose virtual destructor deletes
// the right class later. T has to be named in the call, because it cannot be deduced from a lambda
// through std::function.
template <class T> std::unique_ptr<QObject> Made(std::function<void(T&)> setUp) {
    auto object = std::make_unique<T>();
    setUp(*object);
    return object;
}

// The objects the table of kinds reads and writes, by name.
const std::map<QString, TFixture>& Fixtures() {
    // The map holds functions and not widgets, so each row of a test gets a fresh object. A text
    // written in one row cannot show up in the next.
    static const std::map<QString, TFixture> fixtures = {
        {"label", [] { return Made<QLabel>([](QLabel& w) { w.setText("&Name"); }); }},
        {"group box", [] { return Made<QGroupBox>([](QGroupBox& w) { w.setTitle("Options"); }); }},
        {"form", [] { return Made<QWidget>([](QWidget& w) { w.setWindowTitle("Game"); }); }},
        {"memo", [] { return Made<QPlainTextEdit>([](QPlainTextEdit& w) { w.setPlainText("one\ntwo"); }); }},
        {"hinted button",
         [] {
             return Made<QPushButton>([](QPushButton& w) {
                 w.setToolTip("Save");
                 w.setStatusTip("Save the game");
             });
         }},
        {"combo box",
         [] { return Made<QComboBox>([](QComboBox& w) {
                  w.addItems({"One", "Two", "Three"});
              }); }},
        {"list", [] { return Made<QListWidget>([](QListWidget& w) {
                          w.addItems({"a", "b"});
                      }); }},
        {"radio group",
         [] {
             return Made<TNVXRadioGroup>([](TNVXRadioGroup& w) {
                 // Serves two kinds: the caption is the held label of kind 2, the items are the
                 // buttons of kind 8.
                 w.SetBoundCaption("&Side");
                 w.SetItems({"&Home", "&Away"});
             });
         }},
        {"tree",
         [] {
             return Made<QTreeWidget>([](QTreeWidget& w) { w.setHeaderLabels({"Name", "Team", "Points"}); });
         }},
        {"table",
         [] {
             return Made<QTableWidget>([](QTableWidget& w) {
                 // The column count comes first, because setHorizontalHeaderLabels labels existing
                 // columns and adds none.
                 w.setColumnCount(2);
                 w.setHorizontalHeaderLabels({"Quarter", "Score"});
             });
         }},
        {"panels", [] { return Made<PanelBar>([](PanelBar& w) {
                            w.panels = {"Ready", "Home", "Away"};
                        }); }},
        {"grid",
         [] { return Made<SortedTitledGrid>([](SortedTitledGrid& w) {
                  w.titles = {"Player", "Fouls"};
              }); }},
        {"menu bar",
         [] {
             return Made<QMenuBar>([](QMenuBar& w) {
                 w.addMenu("&File");
                 // The separator is an action of the bar as well, but has no caption. The expected
                 // text lists just File, Edit and Help, and a second translated line has to land
                 // on Edit, so reading and writing both have to step over it.
                 w.addSeparator();
                 w.addMenu("&Edit");
                 w.addMenu("&Help");
             });
         }},
        {"button group",
         [] {
             return Made<OwningButtonGroup>([](OwningButtonGroup& w) {
                 for (const char* text : {"&Home", "&Away"})
                     w.addButton(w.buttonsHeld.emplace_back(std::make_unique<QPushButton>(text)).get());
             });
         }},
        {"category bar",
         [] {
             return Made<TCategoryButtons>([](TCategoryButtons& w) {
                 for (const char* text : {"&Players", "&Teams"})
                     w.Categories().Add()->SetCaption(text);
             });
         }},
        {"toggle switch",
         [] {
             return Made<TNVXToggleSwitch>([](TNVXToggleSwitch& w) {
                 w.SetStateCaptionOn("Full screen");
                 w.SetStateCaptionOff("Window");
             });
         }},
        {"line edit", [] { return Made<QLineEdit>([](QLineEdit& w) { w.setText("x"); }); }},
        {"object", [] { return std::make_unique<QObject>(); }},
    };
    return fixtures;
}

std::unique_ptr<QObject> MakeFixture(const QString& name) {
    // at() throws for an unknown name, so a misspelt fixture in a row stops the test instead of
    // giving a null object.
    return Fixtures().at(name)();
}

// Returns an empty text both when no adapter fits and when the adapter finds no such property. An
// empty text could also be a real value, so a caller who has to tell them apart passes found.
QString Read(int kind, QObject* object, const QString& propName, bool* found = nullptr) {
    QString value;
    const TPropAdapter* adapter = FindAdapter(kind, object);
    // The null check comes first, since FindAdapter gives null for a kind or object it has no
    // adapter for.
    const bool answer = adapter && adapter->Read(object, propName, value);
    if (found) *found = answer;
    return value;
}

void Write(int kind, QObject* object, const QString& propName, const QString& value) {
    // Without an adapter the write does nothing and reports nothing, which the tests for lacking
    // properties rely on.
    if (const TPropAdapter* adapter = FindAdapter(kind, object)) adapter->Write(object, propName, value);
}

} // namespace

class tst_NVMultiLanguageWidgets : public QObject {
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_dir;
    // Ends in a slash, so that file names can be appended as they are.
    QString m_repository;

    void writePropertyList(const QList<std::tuple<QString, QString, int>>& rows) {
        TrxFiles::WritePropertyList(m_repository, rows);
    }
    // A row of every kind for the classes of the form below, and rows that are never used.
    void writeFormPropertyList() {
        // Each row gives a class name, a property and the kind number that selects the adapter.
        // Kind 7 is not translated, so the Style row must have no effect in either of the two form
        // tests.
        writePropertyList({{"TForm", "Caption", 0},
                           {"TLabel", "Caption", 0},
                           {"TComponent", "Hint", 0},
                           {"TComboBox", "Items", 1},
                           {"TComboBox", "Style", 7},
                           {"TRadioGroup", "EditLabel", 2},
                           {"TRadioGroup", "Items", 8},
                           {"TListView", "Columns", 3},
                           {"TActionMainMenuBar", "ActionBars", 6},
                           {"TButtonGroup", "Items", 8},
                           {"TCategoryButtons", "Categories", 9},
                           {"TToggleSwitch", "StateCaptions", 10}});
    }
    QString levelFile(const QString& name) const {
        // For the form "fmStats" this gives DEU/Forms/fmStats.xml below the repository. The folder
        // belongs to mlGerman, the language that the level files are written and read with here.
        return m_repository + QStringLiteral("DEU/Forms/") + name + ".xml";
    }
    void writeLevel(const QString& name, const QList<TrxFiles::TRow>& rows) {
        TrxFiles::WriteLevel(levelFile(name), mlGerman, rows);
    }
    // The rows of a level file on disk: "component.property" → original text.
    std::map<QString, QString> originalsOnDisk(const QString& name) {
        // Created without a parent, so the unique_ptr is the owner and closes it at the end of the
        // function.
        std::unique_ptr<TCDSTranslator> file(
            TCDSTranslator::CreateCDSTranslator(nullptr, mlGerman, levelFile(name)));
        file->OpenCDS();
        std::map<QString, QString> rows;
        // The keys look like "lbTitle.Caption". Two rows for the same property would become one
        // entry, with the later text.
        for (file->First(); !file->Eof(); file->Next())
            rows[file->CompNameField->AsString() + u'.' + file->PropNameField->AsString()] =
                file->OrigValueField->AsString();
        return rows;
    }

    // A form of every kind the translation list below names.
    struct Form {
        // The window owns the widgets that the pointers below refer to, so they are valid as long
        // as this struct is. A QWidget can be neither copied nor moved, which is why makeForm
        // returns the struct through a unique_ptr.
        QWidget window;
        QLabel* title;
        QComboBox* periods;
        QTreeWidget* players;
        QMenuBar* menu;
        QButtonGroup* sides;
        TCategoryButtons* categories;
        TNVXRadioGroup* team;
        QLineEdit* unnamed;
    };
    static std::unique_ptr<Form> makeForm() {
        auto form = std::make_unique<Form>();
        // Object names link the widgets to their rows in the level file. The window's own texts
        // are kept under "Self" there, while "fmStats" names the file.
        form->window.setObjectName("fmStats");
        form->window.setWindowTitle("Statistics");
        // A template lambda, so that it gives back the exact widget type and the result can be
        // stored without a cast.
        auto named = []<class T>(T* widget, const char* name) {
            widget->setObjectName(name);
            return widget;
        };
        form->title = named(new QLabel("&Title", &form->window), "lbTitle");
        form->title->setToolTip("Game title");
        form->periods = named(new QComboBox(&form->window), "cbPeriods");
        form->periods->addItems({"First", "Second"});
        form->players = named(new QTreeWidget(&form->window), "lvPlayers");
        form->players->setHeaderLabels({"Name", "Points"});
        form->menu = named(new QMenuBar(&form->window), "mmMain");
        form->menu->addMenu("&File");
        form->menu->addMenu("&Help");
        form->sides = named(new QButtonGroup(&form->window), "bgSides");
        // The buttons are children of the window, because the group does not take ownership of
        // them.
        form->sides->addButton(new QPushButton("&Home", &form->window));
        form->sides->addButton(new QPushButton("&Away", &form->window));
        form->categories = named(new TCategoryButtons(&form->window), "cbActions");
        form->categories->Categories().Add()->SetCaption("&Game");
        form->team = named(new TNVXRadioGroup(&form->window), "rgTeam");
        form->team->SetBoundCaption("T&eam");
        form->team->SetItems({"&Home", "&Away"});
        // Set after the items, and not to the first one, so a rebuild of the buttons that lost the
        // choice would be noticed.
        form->team->SetItemIndex(1);
        form->unnamed = new QLineEdit(&form->window);
        // The edit has a hint but no object name, so no row can refer to it. The collecting test
        // expects it to be left out.
        form->unnamed->setToolTip("never recorded");
        return form;
    }

private slots:
    void initTestCase() {
        // what the data grids of another library do for their column titles
        RegisterAdapter(tkGridColumns, "TitledGrid",
                        CaptionListAdapter(
                            [](QObject* object, QStringList& captions) {
                                // qobject_cast also accepts derived classes, which the
                                // SortedTitledGrid fixture needs.
                                auto* grid = qobject_cast<TitledGrid*>(object);
                                if (grid) captions = grid->titles;
                                // False means that this object has no captions of this kind, which
                                // is different from a grid with an empty list.
                                return grid != nullptr;
                            },
                            [](QObject* object, int index, const QString& caption) {
                                // Counts on an object that the reading function above accepts and
                                // on an index inside titles.
                                qobject_cast<TitledGrid*>(object)->titles[index] = caption;
                            }));
    }
    // Qt Test runs this before each test function and each data row. Assigning a new directory
    // deletes the one before it, so no files are carried over.
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        m_repository = m_dir->path() + u'/';
    }
    // Also runs after a failed test. Without it, the German repository of one form test would
    // still be set for the tests that follow, after its directory is gone.
    void cleanup() {
        NVMultiLanguage::DoneMultiLanguage();
        NVMultiLanguage::InitMultiLanguage(QString(), mlEnglish, false, mlEnglish);
    }

    void eachKindIsReadAndWritten_data();
    void eachKindIsReadAndWritten();
    void whatAnObjectLacksIsNotRead_data();
    void whatAnObjectLacksIsNotRead();
    void aHintIsSplitIntoToolAndStatusTip_data();
    void aHintIsSplitIntoToolAndStatusTip();
    void theRadioGroupKeepsItsChoice();
    void aFormIsTranslatedFromItsFiles();
    void collectModeRecordsEveryKind();
};

void tst_NVMultiLanguageWidgets::eachKindIsReadAndWritten_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("propName");
    QTest::addColumn<QString>("design");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("translated");

    // Builds the list form described at CRLF: lines({"a", "b"}) gives "a\r\nb\r\n".
    auto lines = [](const QStringList& texts) { return texts.join(CRLF) + CRLF; };
    QTest::newRow("caption of a label keeps &") << 0 << "label"
                                                << "Caption"
                                                << "&Name"
                                                << "&Nome"
                                                << "&Nome";
    QTest::newRow("caption of a group box") << 0 << "group box"
                                            << "Caption"
                                            << "Options"
                                            << "Opzioni"
                                            << "Opzioni";
    QTest::newRow("caption of a form") << 0 << "form"
                                       << "Caption"
                                       << "Game"
                                       << "Partita"
                                       << "Partita";
    QTest::newRow("Qt property by its name") << 0 << "form"
                                             << "windowTitle"
                                             << "Game"
                                             << "Partita"
                                             << "Partita";
    QTest::newRow("text of a plain editor") << 0 << "memo"
                                            << "Text"
                                            << "one\ntwo"
                                            << "uno"
                                            << "uno";
    // A memo is replaced as a whole, so it can grow from two lines to three. The item lists below
    // keep their number of entries.
    QTest::newRow("lines of a memo, more than before")
        << 1 << "memo"
        << "Lines" << lines({"one", "two"}) << "uno\r\ndue\r\ntre" << lines({"uno", "due", "tre"});
    // Two lines for three items: "Three" has no line of its own and keeps its text.
    QTest::newRow("combo items, surplus items kept")
        << 1 << "combo box"
        << "Items" << lines({"One", "Two", "Three"}) << "Uno\r\nDue" << lines({"Uno", "Due", "Three"});
    // Three lines for two items: "z" has no item to go to, and none is added for it.
    QTest::newRow("list items, surplus lines ignored") << 1 << "list"
                                                       << "Items" << lines({"a", "b"}) << "x\r\ny\r\nz\r\n"
                                                       << lines({"x", "y"});
    QTest::newRow("held label keeps &") << 2 << "radio group"
                                        << "EditLabel"
                                        << "&Side"
                                        << "&Lato"
                                        << "&Lato";
    QTest::newRow("tree headers, surplus columns kept")
        << 3 << "tree"
        << "Columns" << lines({"Name", "Team", "Points"}) << "Nome\r\nSquadra"
        << lines({"Nome", "Squadra", "Points"});
    QTest::newRow("table headers") << 3 << "table"
                                   << "Columns" << lines({"Quarter", "Score"}) << "Quarto\r\nPunti"
                                   << lines({"Quarto", "Punti"});
    // "Extra" would be a fourth panel, so it is dropped.
    QTest::newRow("status panels") << 4 << "panels"
                                   << "Panels" << lines({"Ready", "Home", "Away"})
                                   << "Pronto\r\nCasa\r\nOspiti\r\nExtra"
                                   << lines({"Pronto", "Casa", "Ospiti"});
    // The object is a SortedTitledGrid while the adapter is registered for TitledGrid. The single
    // line also shows that the second title stays.
    QTest::newRow("grid titles of a registered base class")
        << 5 << "grid"
        << "Columns" << lines({"Player", "Fouls"}) << "Giocatore" << lines({"Giocatore", "Fouls"});
    QTest::newRow("menu bar keeps & and the surplus menu")
        << 6 << "menu bar"
        << "ActionBars" << lines({"&File", "&Edit", "&Help"}) << "&Archivio\r\n&Modifica"
        << lines({"&Archivio", "&Modifica", "&Help"});
    QTest::newRow("button group keeps &")
        << 8 << "button group"
        << "Items" << lines({"&Home", "&Away"}) << "&Casa\r\n&Ospiti" << lines({"&Casa", "&Ospiti"});
    // One line for two buttons: the first is renamed, "&Away" is kept.
    QTest::newRow("radio group items keep &")
        << 8 << "radio group"
        << "Items" << lines({"&Home", "&Away"}) << "&Casa" << lines({"&Casa", "&Away"});
    QTest::newRow("categories keep &") << 9 << "category bar"
                                       << "Categories" << lines({"&Players", "&Teams"})
                                       << "&Giocatori\r\n&Squadre" << lines({"&Giocatori", "&Squadre"});
    // The first line is the caption for on, the second the one for off.
    QTest::newRow("toggle switch, both states") << 10 << "toggle switch"
                                                << "StateCaptions"
                                                << "Full screen\r\nWindow"
                                                << "Schermo intero\r\nFinestra"
                                                << "Schermo intero\r\nFinestra";
    QTest::newRow("toggle switch, one line changes only on") << 10 << "toggle switch"
                                                             << "StateCaptions"
                                                             << "Full screen\r\nWindow"
                                                             << "Schermo intero"
                                                             << "Schermo intero\r\nWindow";
}

void tst_NVMultiLanguageWidgets::eachKindIsReadAndWritten() {
    QFETCH(int, kind);
    QFETCH(QString, fixture);
    QFETCH(QString, propName);
    QFETCH(QString, design);
    QFETCH(QString, translation);
    QFETCH(QString, translated);
    const auto object = MakeFixture(fixture);
    bool found = false;
    // Reading the design text first proves that the change seen further down comes from Write and
    // not from the fixture.
    QCOMPARE(Read(kind, object.get(), propName, &found), design);
    QVERIFY(found);
    Write(kind, object.get(), propName, translation);
    QCOMPARE(Read(kind, object.get(), propName), translated);
}

void tst_NVMultiLanguageWidgets::whatAnObjectLacksIsNotRead_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("propName");
    QTest::newRow("caption of a plain object") << 0 << "object"
                                               << "Caption";
    QTest::newRow("hint of a plain object") << 0 << "object"
                                            << "Hint";
    QTest::newRow("a property it lacks") << 0 << "label"
                                         << "Lines";
    // The property does exist on a label, but it is a bool, and just texts are to be translated.
    QTest::newRow("a property that is no text") << 0 << "label"
                                                << "enabled";
    QTest::newRow("lines of a label") << 1 << "label"
                                      << "Items";
    QTest::newRow("held label of a plain edit") << 2 << "line edit"
                                                << "EditLabel";
    QTest::newRow("panels of a plain status bar") << 4 << "form"
                                                  << "Panels";
    QTest::newRow("menus of a combo box") << 6 << "combo box"
                                          << "ActionBars";
    // The label has a caption, so it is the kind alone that has to stop the read.
    QTest::newRow("kind never translated") << 7 << "label"
                                           << "Caption";
    QTest::newRow("categories of a list") << 9 << "list"
                                          << "Categories";
    QTest::newRow("toggle switch") << 10 << "label"
                                   << "StateCaptions";
    // One past the last kind in use, 10. The lookup has to answer null here and not reach past its
    // table.
    QTest::newRow("kind out of range") << 11 << "label"
                                       << "Caption";
}

void tst_NVMultiLanguageWidgets::whatAnObjectLacksIsNotRead() {
    QFETCH(int, kind);
    QFETCH(QString, fixture);
    QFETCH(QString, propName);
    const auto object = MakeFixture(fixture);
    // Starts as true, so the check below proves that Read really sets it to false.
    bool found = true;
    QCOMPARE(Read(kind, object.get(), propName, &found), QString());
    QVERIFY(!found);
    Write(kind, object.get(), propName, QStringLiteral("changed")); // changes nothing, breaks nothing
    // Just the rows with a label can compare a text afterwards. For the other objects it is enough
    // that Write comes back.
    if (auto* label = qobject_cast<QLabel*>(object.get())) QCOMPARE(label->text(), QStringLiteral("&Name"));
}

void tst_NVMultiLanguageWidgets::aHintIsSplitIntoToolAndStatusTip_data() {
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QString>("statusTip");
    QTest::addColumn<QString>("hint");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("newToolTip");
    QTest::addColumn<QString>("newStatusTip");
    QTest::newRow("short and long") << "Save"
                                    << "Save the game"
                                    << "Save|Save the game"
                                    << "Salva|Salva la partita"
                                    << "Salva"
                                    << "Salva la partita";
    QTest::newRow("tool tip only stays so") << "Save"
                                            << ""
                                            << "Save"
                                            << "Salva"
                                            << "Salva"
                                            << "";
    // Equal tips are read as one text without a bar. When such a text is written back, the old
    // tips decide: a status tip that matched the tool tip follows it, an empty one stays empty, as
    // in the row before.
    QTest::newRow("the same in both") << "Save"
                                      << "Save"
                                      << "Save"
                                      << "Salva"
                                      << "Salva"
                                      << "Salva";
    // With a bar in the translation, the part after it becomes the status tip even where there was
    // none.
    QTest::newRow("a bar in the translation adds a status tip") << "Save"
                                                                << ""
                                                                << "Save"
                                                                << "Salva|Salva tutto"
                                                                << "Salva"
                                                                << "Salva tutto";
}

void tst_NVMultiLanguageWidgets::aHintIsSplitIntoToolAndStatusTip() {
    QFETCH(QString, toolTip);
    QFETCH(QString, statusTip);
    QFETCH(QString, hint);
    QFETCH(QString, translation);
    QFETCH(QString, newToolTip);
    QFETCH(QString, newStatusTip);
    QPushButton button;
    button.setToolTip(toolTip);
    button.setStatusTip(statusTip);
    // Both tips are read as one text, with a bar between them when the status tip is set and
    // differs: "Save" and "Save the game" give "Save|Save the game".
    QCOMPARE(Read(tkText, &button, "Hint"), hint);
    Write(tkText, &button, "Hint", translation);
    QCOMPARE(button.toolTip(), newToolTip);
    QCOMPARE(button.statusTip(), newStatusTip);
}

void tst_NVMultiLanguageWidgets::theRadioGroupKeepsItsChoice() {
    TNVXRadioGroup group;
    group.SetItems({"&Home", "&Away"});
    group.SetItemIndex(1);
    Write(tkButtonGroup, &group, "Items", "&Casa\r\n&Ospiti");
    QCOMPARE(group.Items(), QStringList({"&Casa", "&Ospiti"}));
    // The choice is kept by position, so it now stands on "&Ospiti", the translation of the item
    // chosen before.
    QCOMPARE(group.ItemIndex(), 1);
}

void tst_NVMultiLanguageWidgets::aFormIsTranslatedFromItsFiles() {
    // The property list and the level file are written first, so they are in place when
    // InitMultiLanguage is given the repository.
    writeFormPropertyList();
    // Each row holds component, property, original text and translation. Two rows are there to be
    // awkward: "kaputt" for the untranslated Style must be passed over without an error, and
    // mmMain has one line for two menus, so "&Help" has to stay.
    writeLevel("fmStats", {{"Self", "Caption", "Statistics", "Statistik"},
                           {"lbTitle", "Caption", "&Title", "&Titel"},
                           {"lbTitle", "Hint", "Game title", "Spieltitel"},
                           {"cbPeriods", "Items", "First\r\nSecond\r\n", "Erste\r\nZweite\r\n"},
                           {"cbPeriods", "Style", "0", "kaputt"},
                           {"rgTeam", "EditLabel", "T&eam", "&Mannschaft"},
                           {"rgTeam", "Items", "&Home\r\n&Away\r\n", "&Heim\r\n&Gast\r\n"},
                           {"lvPlayers", "Columns", "Name\r\nPoints\r\n", "Name\r\nPunkte\r\n"},
                           {"mmMain", "ActionBars", "&File\r\n&Help\r\n", "&Datei\r\n"},
                           {"bgSides", "Items", "&Home\r\n&Away\r\n", "&Heim\r\n&Gast\r\n"},
                           {"cbActions", "Categories", "&Game\r\n", "&Spiel\r\n"}});
    // The third argument switches collecting: false translates from the files, true in the next
    // test records the originals.
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, false, mlEnglish);
    TErrorRecorder errors;
    const auto form = makeForm();
    // The window is the owner of the translator and deletes it, so there is no delete here.
    auto* translator = new TFormTranslatorWidgets(&form->window);
    QCOMPARE(translator->AddForm(&form->window, "fmStats"), 0);
    translator->DoFormTranslation();

    QCOMPARE(form->window.windowTitle(), "Statistik");
    QCOMPARE(form->title->text(), "&Titel");
    QCOMPARE(form->title->toolTip(), "Spieltitel");
    QCOMPARE(form->periods->itemText(0), "Erste");
    QCOMPARE(form->periods->itemText(1), "Zweite");
    QCOMPARE(form->team->BoundCaption(), "&Mannschaft");
    // the group's buttons are made anew from its translated items, the choice kept
    QCOMPARE(form->team->Items(), QStringList({"&Heim", "&Gast"}));
    QStringList buttons;
    // Looks at the real buttons and not at the Items list. Exactly two may be found, so the
    // buttons from before the translation must no longer be children of the group at this point,
    // not even waiting for deletion.
    for (const QAbstractButton* button : form->team->findChildren<QAbstractButton*>())
        buttons << button->text();
    QCOMPARE(buttons, QStringList({"&Heim", "&Gast"}));
    QCOMPARE(form->team->ItemIndex(), 1);
    QCOMPARE(form->players->headerItem()->text(1), "Punkte");
    QCOMPARE(form->menu->actions().at(0)->text(), "&Datei");
    QCOMPARE(form->menu->actions().at(1)->text(), "&Help");
    QCOMPARE(form->sides->buttons().at(1)->text(), "&Gast");
    QCOMPARE(form->categories->Categories().Items(0)->Caption(), "&Spiel");
    // Also covers the Style row, whose unusable value must not be reported.
    QVERIFY(errors.Messages().isEmpty());
}

void tst_NVMultiLanguageWidgets::collectModeRecordsEveryKind() {
    writeFormPropertyList();
    // No level file is written beforehand in this test, so the rows read back at the end can come
    // from collecting alone.
    NVMultiLanguage::InitMultiLanguage(m_repository, mlGerman, true, mlEnglish);
    TErrorRecorder errors;
    const auto form = makeForm();
    auto* translator = new TFormTranslatorWidgets(&form->window);
    // AddForm is enough to record the texts and put them on disk; DoFormTranslation is not called
    // here.
    translator->AddForm(&form->window, "fmStats");

    // The unnamed edit and the Style property of cbPeriods are missing on purpose. The first has
    // no name to be stored under, the second is of the kind that is not translated.
    const std::map<QString, QString> expected = {
        {"Self.Caption", "Statistics"},
        {"lbTitle.Caption", "&Title"}, // a form's caption row serves every widget
        {"lbTitle.Hint", "Game title"},
        {"cbPeriods.Items", "First\r\nSecond\r\n"},
        {"rgTeam.EditLabel", "T&eam"},
        {"rgTeam.Items", "&Home\r\n&Away\r\n"},
        {"lvPlayers.Columns", "Name\r\nPoints\r\n"},
        {"mmMain.ActionBars", "&File\r\n&Help\r\n"},
        {"bgSides.Items", "&Home\r\n&Away\r\n"},
        {"cbActions.Categories", "&Game\r\n"},
    };
    // Compares the whole maps, so a row too many fails the test just as a missing one does.
    QCOMPARE(originalsOnDisk("fmStats"), expected);
    QVERIFY(errors.Messages().isEmpty());
}

QTEST_MAIN(tst_NVMultiLanguageWidgets)
#include "tst_NVMultiLanguageWidgets.moc"
