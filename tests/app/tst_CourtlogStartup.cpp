#include "app/main/CourtlogStartup.h"

#include "app/main/FMainModern.h"
#include "app/main/FSettingsPages.h"
#include "app/main/QXExports.h"
#include "app/shell/FSplash.h"
#include "app/help/Helplens.h"
#include "app/config/QXConfig.h"
#include "controls/edits/NVXButtonEdit.h"
#include "controls/edits/NVXCtrls.h"
#include "controls/edits/NVXExtCtrls.h"
#include "controls/edits/NVXRadioGroup.h"
#include "controls/style/NVXTypes.h"
#include "model/QXConsts.h"
#include "platform/Exceptions.h"

#include "PanelFixture.h"
#include "ShippedTemplates.h"
#include "common/ErrorRecorder.h"
#include "common/ModalCloser.h"
#include "common/OffscreenScreen.h"
#include "controls/FileDialogShown.h"
#include "controls/SideMenu.h"
#include "controls/bars/NVXCategoryButtons.h"
#include "controls/inputdialogs/FNVSelectOptions.h"
#include "controls/inputdialogs/FNVXInputValue.h"
#include "controls/inputdialogs/NVXStandardDialogService.h"

#include <QActionGroup>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListView>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QMutex>
#include <QPainter>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTranslator>
#include <QTreeView>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <set>
#include <tuple>

namespace {

const QSize LargeScreen(1920, 1080);

// The installation's settings with the current country speaking the language code.
QByteArray iniSpeaking(const QString& code) {
    return QStringLiteral("[Countries]\r\nXXX=Somewhere\r\n[Country_XXX]\r\nAppLanguage=%1\r\n")
        .arg(code)
        .toUtf8();
}

template <class W> QList<W*> topLevel() {
    QList<W*> found;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* w = qobject_cast<W*>(widget)) found << w;
    return found;
}

// The program's folder of the installation the build lays out: the test programs sit in a folder
// beside bin/, with the data beside them as beside the program.
QString installedProgramFolder() {
    return QCoreApplication::applicationDirPath() + u'/';
}

// A file dialog as the scout sees it in its detail view: each entry of its folder with the type it
// shows, and the tooltip of its Back button.
struct TShownFileDialog {
    bool Shown = false;
    QMap<QString, QString> Types;
    QString Back;
};

// The file dialog that `open` runs, read once its folder's `entries` are listed with their types, then
// cancelled.
TShownFileDialog readFileDialog(const std::function<void()>& open, int entries) {
    TShownFileDialog shown;
    TModalCloser closer([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        shown.Shown = FileDialogShown::Listed(files, entries);
        const auto* back = dialog.findChild<QToolButton*>(QStringLiteral("backButton"));
        const auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (shown.Shown && back && view) {
            shown.Back = back->toolTip();
            const QAbstractItemModel* model = view->model();
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex name = model->index(row, FileDialogShown::NameColumn, view->rootIndex());
                shown.Types.insert(name.data().toString(),
                                   name.siblingAtColumn(FileDialogShown::TypeColumn).data().toString());
            }
        }
        dialog.reject();
    });
    open();
    return shown;
}

// Qt's own file dialogs answer the program's questions instead of the tests' script while it lives.
class TQtsOwnDialogs {
public:
    TQtsOwnDialogs()
        : m_scripted(TNVXDialogService::SetCurrent(std::make_shared<TNVXStandardDialogService>())) {}
    ~TQtsOwnDialogs() { TNVXDialogService::SetCurrent(m_scripted); }
    TQtsOwnDialogs(const TQtsOwnDialogs&) = delete;
    TQtsOwnDialogs& operator=(const TQtsOwnDialogs&) = delete;

private:
    std::shared_ptr<TNVXDialogService> m_scripted;
};

// The side menu's item of the command clicked where the scout sees it.
void clickSideMenu(TfmMain& form, const QAction* command) {
    TNVCategoryButtons* menu = form.catMenuItems;
    const TButtonItem* item = TSideMenu::ItemOf(*menu, command);
    QVERIFY(item);
    QVERIFY(TSideMenu::InSight(*menu, item) || TSideMenu::ScrollIntoSight(*menu, item));
    QTest::mouseClick(menu->viewport(), Qt::LeftButton, {}, menu->GetButtonRect(item).center());
}

// The commands of the context menu a right click on the widget opens at `at`, as the menu shows them
// (without their keys and accelerator marks), the menu closed again.
QStringList contextMenuCommands(QWidget* widget, QPoint at) {
    const auto commands = std::make_shared<QStringList>();
    QTimer::singleShot(0, widget, [commands] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu) return;
        for (const QAction* action : menu->actions())
            if (action->isVisible() && !action->isSeparator())
                *commands << action->text().section(u'\t', 0, 0).remove(u'&');
        menu->close();
    });
    // what the right button's press sends the widget
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &click);
    QCoreApplication::processEvents();
    return *commands;
}

// The next message box, once it shows: its text and its buttons' captions added to `seen`, then
// answered with its button `answer`.
void answerNextBox(QMessageBox::StandardButton answer, const std::shared_ptr<QStringList>& seen) {
    QTimer::singleShot(0, qApp, [answer, seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        *seen << box->text();
        for (const QAbstractButton* button : box->buttons())
            *seen << button->text().remove(u'&');
        if (QAbstractButton* button = box->button(answer))
            button->click();
        else
            box->reject();
    });
}

// Every word Qt asks its translators for while this one is installed: installed last, it is asked
// first, and answers none. Qt asks from its file dialogs' reading thread too.
class TAskedWords : public QTranslator {
public:
    struct TWord {
        QByteArray Context;
        QByteArray Source;
        QByteArray Disambiguation;
        int N = -1;
        bool operator<(const TWord& other) const {
            return std::tie(Context, Source, Disambiguation, N) <
                   std::tie(other.Context, other.Source, other.Disambiguation, other.N);
        }
        // The word as the translator has it; empty: it has none.
        QString In(const QTranslator& translator) const {
            return translator.translate(Context.constData(), Source.constData(),
                                        Disambiguation.isNull() ? nullptr : Disambiguation.constData(), N);
        }
        // The word named for a failure, with the translation it lacks beside it.
        QString Told(const QString& translation) const {
            return QStringLiteral("%1 \"%2\": \"%3\"")
                .arg(QString::fromLatin1(Context), QString::fromUtf8(Source), translation);
        }
    };

    TAskedWords() { QCoreApplication::installTranslator(this); }
    ~TAskedWords() override { QCoreApplication::removeTranslator(this); }
    TAskedWords(const TAskedWords&) = delete;
    TAskedWords& operator=(const TAskedWords&) = delete;

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        const QMutexLocker lock(&m_lock);
        m_words.insert({context, source, disambiguation, n});
        return {};
    }
    bool isEmpty() const override { return false; }

    std::set<TWord> Words() const {
        const QMutexLocker lock(&m_lock);
        return m_words;
    }

private:
    mutable QMutex m_lock;
    mutable std::set<TWord> m_words;
};

// What a dialog shows in words, each without its accelerator mark: its title, and the texts of its
// labels, buttons, frames, tabs and commands.
QStringList shownWords(const QWidget& dialog) {
    QStringList words{dialog.windowTitle()};
    for (const QLabel* label : dialog.findChildren<QLabel*>())
        if (label->isVisible()) words << label->text();
    for (const QAbstractButton* button : dialog.findChildren<QAbstractButton*>())
        if (button->isVisible()) words << button->text();
    for (const QGroupBox* frame : dialog.findChildren<QGroupBox*>())
        if (frame->isVisible()) words << frame->title();
    for (const QTabWidget* tabs : dialog.findChildren<QTabWidget*>())
        for (int tab = 0; tab < tabs->count(); ++tab)
            if (tabs->isVisible()) words << tabs->tabText(tab);
    for (const QAction* command : dialog.findChildren<QAction*>())
        words << command->toolTip();
    for (QString& word : words)
        word.remove(u'&');
    return words;
}

// A push button of the dialog's button box with that role.
QPushButton* buttonOfRole(const QDialog& dialog, QDialogButtonBox::ButtonRole role) {
    const auto* box = dialog.findChild<QDialogButtonBox*>();
    if (!box) return nullptr;
    for (QAbstractButton* button : box->buttons())
        if (box->buttonRole(button) == role) return qobject_cast<QPushButton*>(button);
    return nullptr;
}

// The colour dialog as the scout works it: the colour picked from the screen, which Esc gives up,
// and a colour added to the custom ones.
void workColourDialog(QDialog& dialog) {
    // beside the button box, the dialog's own two: the screen's picker, then the custom colours' one
    const QList<QPushButton*> own = dialog.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly);
    QCOMPARE(own.size(), 2);
    QTest::mouseClick(own.at(0), Qt::LeftButton);
    QTest::keyClick(&dialog, Qt::Key_Escape);
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(own.at(1), Qt::LeftButton);
    dialog.reject();
}

// The print dialog as the scout works it: its options shown and hidden again, the menu of the copies'
// box, the printer's properties, the output file browsed for, then printed onto an existing file,
// which it asks before writing over.
void workPrintDialog(QDialog& dialog, const QString& existing, const std::shared_ptr<QStringList>& answers) {
    QPushButton* options = buttonOfRole(dialog, QDialogButtonBox::ResetRole);
    QVERIFY(options);
    QTest::mouseClick(options, Qt::LeftButton);
    auto* copies = dialog.findChild<QSpinBox*>(QStringLiteral("copies"));
    QVERIFY(copies && copies->isVisible());
    QVERIFY(!contextMenuCommands(copies, copies->rect().center()).isEmpty());
    QTest::mouseClick(options, Qt::LeftButton);
    {
        TModalCloser closer([](QDialog& properties) { properties.reject(); });
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("properties")), Qt::LeftButton);
        QVERIFY(closer.Acted());
    }
    {
        TModalCloser closer([](QDialog& files) { files.reject(); });
        QTest::mouseClick(dialog.findChild<QToolButton*>(QStringLiteral("fileBrowser")), Qt::LeftButton);
        QVERIFY(closer.Acted());
    }
    auto* output = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    QVERIFY(output && output->isVisible());
    output->setText(existing);
    answerNextBox(QMessageBox::No, answers);
    QTest::mouseClick(buttonOfRole(dialog, QDialogButtonBox::AcceptRole), Qt::LeftButton);
    QVERIFY(dialog.isVisible());
    dialog.reject();
}

// The print preview as the charts open it, its page set-up and its printing opened and left.
void workPrintPreview(QWidget* over) {
    QPrintPreviewDialog preview(over);
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [](QPrinter* printer) {
        QPainter painter(printer);
        painter.drawText(QPoint(100, 100), QStringLiteral("Courtlog"));
    });
    TModalCloser closer([](QDialog& dialog) {
        // the last of its commands: print, then the page set-up
        const QList<QActionGroup*> groups = dialog.findChildren<QActionGroup*>(Qt::FindDirectChildrenOnly);
        QVERIFY(!groups.isEmpty());
        for (QAction* command : groups.constLast()->actions()) {
            TModalCloser inner([](QDialog& opened) { opened.reject(); });
            command->trigger();
            QVERIFY(inner.Acted());
        }
        dialog.reject();
    });
    preview.exec();
    QVERIFY(closer.Acted());
}

// Qt's dialogs of the program worked as a scout works them, in the language installed, and every
// word Qt asks its translators for meanwhile: the open dialog on a long folder, its menus and its
// scroll bar's, a file to delete; the save dialog's question; the folder chooser; a message box's
// buttons; the colour dialog's screen picker and custom colours; the font dialog; the print
// dialog's options, properties and question; the page set-up; the print preview with its own
// page set-up and printing; the input dialogs' menus and the date's calendar.
void workQtsDialogs(std::set<TAskedWords::TWord>& words) {
    const QTemporaryDir season;
    QVERIFY(season.isValid());
    const QString first = QStringLiteral("Round 1.qxgame");
    for (int round = 1; round <= 40; ++round) {
        QFile game(season.filePath(QStringLiteral("Round %1.qxgame").arg(round)));
        QVERIFY(game.open(QIODevice::WriteOnly));
    }
    const auto answers = std::make_shared<QStringList>();
    std::optional<TAskedWords> asked(std::in_place);
    TNVXStandardDialogService service;

    TFileDialogRequest request;
    request.InitialDir = season.path();
    bool opened = false;
    {
        TModalCloser closer([&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            opened = FileDialogShown::Listed(files, 40);
            auto* list = files.findChild<QTreeView*>(QStringLiteral("treeView"));
            const QModelIndexList games = list->model()->match(list->model()->index(0, 0, list->rootIndex()),
                                                               Qt::DisplayRole, first, 1, Qt::MatchExactly);
            opened = opened && games.size() == 1;
            if (!opened) return files.reject();
            list->setCurrentIndex(games.constFirst());
            contextMenuCommands(list->viewport(), list->visualRect(games.constFirst()).center());
            QScrollBar* bar = list->verticalScrollBar();
            opened = bar->isVisible() && !contextMenuCommands(bar, bar->rect().center()).isEmpty();
            auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            contextMenuCommands(name, name->rect().center());
            // the game deleted through the list's menu: the scout thinks better of it
            answerNextBox(QMessageBox::No, answers);
            files.findChild<QAction*>(QStringLiteral("qt_delete_action"))->trigger();
            files.reject();
        });
        service.OpenFile(request);
        QVERIFY(closer.Acted());
    }
    QVERIFY(QFile::exists(season.filePath(first)));
    request.FileName = first;
    {
        TModalCloser closer([&](QDialog& dialog) {
            answerNextBox(QMessageBox::No, answers);
            QTest::keyClick(dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")), Qt::Key_Return);
            dialog.reject();
        });
        service.SaveFile(request);
        QVERIFY(closer.Acted());
    }
    {
        TModalCloser closer([](QDialog& dialog) { dialog.reject(); });
        service.SelectFolder(nullptr, QString(), season.path());
        QVERIFY(closer.Acted());
    }
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Courtlog"), QStringLiteral("?"),
                        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        answerNextBox(QMessageBox::Cancel, answers);
        box.exec();
    }
    {
        TColorDialogRequest colour;
        colour.Initial = QColor(Qt::darkRed);
        TModalCloser closer(workColourDialog);
        service.SelectColor(colour);
        QVERIFY(closer.Acted());
    }
    {
        TModalCloser closer([](QDialog& dialog) { dialog.reject(); });
        service.SelectFont(nullptr, QApplication::font());
        QVERIFY(closer.Acted());
    }
    QPrinter printer(QPrinter::HighResolution);
    {
        TModalCloser closer(
            [&](QDialog& dialog) { workPrintDialog(dialog, season.filePath(first), answers); });
        service.PrintSetup(nullptr, printer);
        QVERIFY(closer.Acted());
    }
    {
        TModalCloser closer([](QDialog& dialog) { dialog.reject(); });
        service.PageSetup(nullptr, printer);
        QVERIFY(closer.Acted());
    }
    workPrintPreview(nullptr);
    {
        TModalCloser closer([](QDialog& dialog) {
            QLineEdit* text = dynamic_cast<TfmInputValue&>(dialog).MaskEdit();
            contextMenuCommands(text, text->rect().center());
            dialog.reject();
        });
        service.InputStringValue({.Caption = QStringLiteral("Courtlog"), .Prompt = QStringLiteral("Name")});
        QVERIFY(closer.Acted());
    }
    {
        // the date's calendar, opened from the keyboard and closed again
        TModalCloser closer([](QDialog& dialog) {
            QLineEdit* date = dynamic_cast<TfmInputValue&>(dialog).EditSearch();
            QTest::keyClick(date, Qt::Key_Down, Qt::AltModifier);
            QWidget* calendar = QApplication::activePopupWidget();
            if (!calendar) calendar = QApplication::activeWindow();
            QVERIFY(calendar && calendar != &dialog);
            QTest::keyClick(calendar, Qt::Key_Escape);
            dialog.reject();
        });
        service.InputDateValue({.Caption = QStringLiteral("Courtlog"), .Prompt = QStringLiteral("Date")});
        QVERIFY(closer.Acted());
    }
    words = asked->Words();
    asked.reset();
    QVERIFY2(opened, "the open dialog did not list the long folder with its scroll bar's menu");
    // the delete and the overwrite questions, the box and the print dialog's question whether to
    // write over the file were each asked and answered No, in the language's word
    const QString no = QCoreApplication::translate("QPlatformTheme", "&No").remove(u'&');
    QCOMPARE(answers->count(no), 4);
}

} // namespace

class TestCourtlogStartup : public PanelFixture::PanelTest {
    Q_OBJECT

    QTemporaryDir m_dir;
    // The scout's home, named after a login as a home is, where the program's first pass finds the
    // samples unpacked already.
    QTemporaryDir m_homes;
    QString home() const { return m_homes.filePath(QStringLiteral("giovanni")); }
    // A folder of games as the scout keeps them: a folder, a one-team game and a two-team game named
    // after teams of a real league.
    QTemporaryDir m_games;
    static constexpr int GamesEntries = 3;
    static inline const QString Season = QStringLiteral("Season 2026");
    static inline const QString OneTeamGame =
        QStringLiteral("Pallacanestro Sesto San Giovanni Rossoblu.qxgame");
    static inline const QString TwoTeamsGame = QStringLiteral("Sesto San Giovanni - Valle Brembana.qxgame");
    // Elsewhere, a two-team game of clubs named as registered, the own club's name as long as a team's
    // name is kept.
    QTemporaryDir m_clubs;
    static inline const QString OwnClub = QStringLiteral(
        "Associazione Sportiva Dilettantistica Pallacanestro Sesto San Giovanni Rossoblu Società Cooperativa "
        "Sportiva Dilettantistica a Responsabilità Limitata Settore Giovanile e Prima Squadra Maschile "
        "Milano");
    static inline const QString OpponentClub = QStringLiteral(
        "Unione Sportiva Basket Valle Brembana Orobica Associazione Sportiva Dilettantistica San Pellegrino "
        "Terme");
    QString clubsGame() const { return m_clubs.filePath(QStringLiteral("Sesto - Valle Brembana.qxgame")); }
    // The program's folder of the runs: "bin/" of the temporary installation.
    QString exeFolder() const { return m_dir.filePath(QStringLiteral("bin/")); }

    // A start with the settings file's content (none: no settings file) and the screen's size.
    void start(const QByteArray& ini, const QSize& screen, CourtlogStartup::TStarted& started) {
        startIn(exeFolder(), ini, screen, started);
    }
    // The same start of the program installed in programFolder, with the settings of the temporary one.
    void startIn(const QString& programFolder, const QByteArray& ini, const QSize& screen,
                 CourtlogStartup::TStarted& started) {
        const QString iniPath = exeFolder() + QStringLiteral("Courtlog.ini");
        QFile::remove(iniPath);
        if (!ini.isNull()) {
            QFile file(iniPath);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(ini);
        }
        TQXConfig config(iniPath, QXConfig::GetRegistry());
        CourtlogStartup::TStartup startup;
        startup.Config = &config;
        startup.ExeFolder = programFolder;
        startup.ScreenSize = screen;
        CourtlogStartup::Start(startup, started);
    }

    // The program installed as it ships started in the language of the code, on the smallest screen it
    // runs on, with the games' folder as its working folder: its main window shown and active, with
    // the game of the command line open (none: no game).
    void startShown(const QString& code, const QString& game, CourtlogStartup::TStarted& started) {
        QXConfig::GetRegistry().SetDefaultWorkingPath(m_games.path());
        startIn(installedProgramFolder(), iniSpeaking(code), QSize(1024, 768), started);
        TfmMain* form = started.MainForm.get();
        QVERIFY(form);
        form->CommandLine = game.isEmpty() ? QStringList() : QStringList{QDir(m_games.path()).filePath(game)};
        CourtlogStartup::ShowMainForm(started);
        QTRY_VERIFY(!form->FFirstTime);
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form));
    }

    // The program's open dialog (the standard one, not the tests' script) on the folder of games.
    TShownFileDialog openDialogOnTheGames() {
        TNVXStandardDialogService service;
        TFileDialogRequest request;
        request.InitialDir = m_games.path();
        return readFileDialog([&] { service.OpenFile(request); }, GamesEntries);
    }

public:
    TestCourtlogStartup() { qputenv("HOME", home().toLocal8Bit()); }

private slots:
    void initTestCase() {
        QVERIFY(QDir().mkpath(exeFolder()));
        QVERIFY(QDir(home()).mkpath(QStringLiteral("Documents/Courtlog/Samples")));
        QVERIFY(QDir(m_games.path()).mkdir(Season));
        QVERIFY(QFile::copy(ShippedTemplates::SampleGame(), m_games.filePath(TwoTeamsGame)));
        QFile sample(ShippedTemplates::SampleGame());
        QVERIFY(sample.open(QIODevice::ReadOnly));
        QByteArray oneTeam = sample.readAll();
        QVERIFY(oneTeam.contains("<DoubleTeam>TRUE</DoubleTeam>"));
        oneTeam.replace("<DoubleTeam>TRUE</DoubleTeam>", "<DoubleTeam>FALSE</DoubleTeam>");
        QFile game(m_games.filePath(OneTeamGame));
        QVERIFY(game.open(QIODevice::WriteOnly));
        QVERIFY(game.write(oneTeam) == oneTeam.size());

        QCOMPARE(OwnClub.size(), 200);
        QVERIFY(sample.seek(0));
        QByteArray clubs = sample.readAll();
        for (const auto& [sampleName, club] : {std::pair{QByteArray("Riverside Herons"), OwnClub},
                                               std::pair{QByteArray("Harbour Foxes"), OpponentClub}}) {
            const QByteArray description = "<Description>" + sampleName + "</Description>";
            QCOMPARE(clubs.count(description), 1);
            clubs.replace(description, "<Description>" + club.toUtf8() + "</Description>");
        }
        QFile clubsFile(clubsGame());
        QVERIFY(clubsFile.open(QIODevice::WriteOnly));
        QVERIFY(clubsFile.write(clubs) == clubs.size());
    }
    // a start without the country's section falls back to the default country: each start is in "XXX"
    void init() { QXConfig::GetRegistry().SetCountry(QStringLiteral("XXX")); }
    void cleanup() {
        // the next start speaks English again, Qt's dialogs too; nothing of a start outlives its test
        CourtlogStartup::InitTranslation(QString(), mlEnglish, false);
        QXConfig::GetRegistry().SetDefaultWorkingPath(QString());
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<TfmSplash*>(widget)) delete widget;
    }

    void screenCheckRefusesOnlyASmallScreen_data() {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<bool>("refused");
        QTest::newRow("800 x 600") << QSize(800, 600) << true;
        QTest::newRow("1023 x 767") << QSize(1023, 767) << true;
        QTest::newRow("narrow but tall") << QSize(800, 1024) << false;
        QTest::newRow("wide but low") << QSize(1280, 600) << false;
        QTest::newRow("1024 x 768") << QSize(1024, 768) << false;
    }
    void screenCheckRefusesOnlyASmallScreen() {
        QFETCH(QSize, screen);
        QFETCH(bool, refused);
        CourtlogStartup::TStarted started;
        try {
            start(iniSpeaking(QStringLiteral("ENG")), screen, started);
            QVERIFY(!refused);
            QVERIFY(started.MainForm);
        } catch (const Exception& e) {
            QVERIFY2(refused, qPrintable(e.Message()));
            QCOMPARE(e.Message(),
                     QStringLiteral("Cannot run application with a video resolution less than 1024x768!"));
            // the splash came first, the main window never
            QVERIFY(started.Splash && started.Splash->isVisible());
            QVERIFY(!started.MainForm);
            QVERIFY(topLevel<TfmMain>().isEmpty());
        }
    }

    // The help follows the interface's language: Italian has its own, every other language the English one.
    void helpFileFollowsTheLanguage_data() {
        QTest::addColumn<QByteArray>("ini");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("help");
        QTest::newRow("ITA") << iniSpeaking(QStringLiteral("ITA")) << int(mlItalian) << "ITA";
        QTest::newRow("ENG") << iniSpeaking(QStringLiteral("ENG")) << int(mlEnglish) << "ENG";
        QTest::newRow("DEU") << iniSpeaking(QStringLiteral("DEU")) << int(mlGerman) << "ENG";
        QTest::newRow("PTG") << iniSpeaking(QStringLiteral("PTG")) << int(mlPortuguese) << "ENG";
        QTest::newRow("no settings file") << QByteArray() << int(mlEnglish) << "ENG";
    }
    void helpFileFollowsTheLanguage() {
        QFETCH(QByteArray, ini);
        QFETCH(int, language);
        QFETCH(QString, help);
        CourtlogStartup::TStarted started;
        start(ini, LargeScreen, started);
        QCOMPARE(int(NVMultiLanguage::GetCurrentLanguage()), language);
        QCOMPARE(QDir::cleanPath(Helplens::HelpFile()),
                 m_dir.filePath(QStringLiteral("MarkDownHelp/%1/Help.md").arg(help)));
        QVERIFY(started.MainForm);
        QCOMPARE(QGuiApplication::applicationDisplayName(), QStringLiteral("Courtlog"));
    }

    // A code the translator does not know is told once, and the scout works in English.
    void unknownLanguageIsToldAndEnglishUsed() {
        TErrorRecorder errors;
        CourtlogStartup::TStarted started;
        start(iniSpeaking(QStringLiteral("XYZ")), LargeScreen, started);
        QCOMPARE(errors.Messages(),
                 QStringList{"Translator Error! Language corresponding to XYZ not allowed. "
                             "English is used instead."});
        QCOMPARE(NVMultiLanguage::GetCurrentLanguage(), mlEnglish);
        QCOMPARE(QDir::cleanPath(Helplens::HelpFile()),
                 m_dir.filePath(QStringLiteral("MarkDownHelp/ENG/Help.md")));
        QVERIFY(started.MainForm);
    }

    // Shown, the main window is under the splash, whose timer closes it.
    // The program's panels are flat: a panel any window makes once the program started keeps no bevel,
    // whatever its form sets.
    void startSwitchesTheFlatBevelsOn() {
        NVXTypes::SetFlatBevels(false);
        CourtlogStartup::TStarted started;
        start(iniSpeaking(QStringLiteral("ENG")), LargeScreen, started);
        QVERIFY(NVXTypes::GetFlatBevels());
        auto* panel = new TNVXPanel(started.MainForm.get());
        panel->SetBevelOuter(bvRaised);
        QCOMPARE(panel->BevelOuter(), bvNone);
        QVERIFY(panel->frameShape() != QFrame::Panel);
        NVXTypes::SetFlatBevels(false);
    }

    void mainFormIsShownUnderTheSplash() {
        CourtlogStartup::TStarted started;
        start(iniSpeaking(QStringLiteral("ENG")), LargeScreen, started);
        QVERIFY(!started.MainForm->isVisible());
        CourtlogStartup::ShowMainForm(started);
        QVERIFY(started.MainForm->isVisible());
        QVERIFY(started.Splash->Timer()->isActive());
    }

    // The scout's Open command shows Qt's file dialog in the program's language down to the type of a
    // folder, which Qt's own Italian, Spanish, French and Portuguese translations lack; a game's type is
    // the system's name of its kind of file, in the language as well.
    void theOpenCommandsDialogNamesTypesInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("game");
        QTest::newRow("ITA") << "ITA"
                             << "Cartella"
                             << "Documento XML";
        QTest::newRow("DEU") << "DEU"
                             << "Verzeichnis"
                             << "XML-Dokument";
        QTest::newRow("ESP") << "ESP"
                             << "Carpeta"
                             << "documento XML";
        QTest::newRow("FRA") << "FRA"
                             << "Dossier"
                             << "document XML";
        QTest::newRow("PTG") << "PTG"
                             << "Pasta"
                             << "documento XML";
        QTest::newRow("ENG") << "ENG"
                             << "Folder"
                             << "XML document";
    }
    void theOpenCommandsDialogNamesTypesInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, folder);
        QFETCH(QString, game);
        CourtlogStartup::TStarted started;
        startShown(code, QString(), started);
        if (QTest::currentTestFailed()) return;
        TfmMain* form = started.MainForm.get();

        const TQtsOwnDialogs qts;
        const TShownFileDialog shown =
            readFileDialog([form] { QTest::keyClick(form, Qt::Key_O, Qt::ControlModifier); }, GamesEntries);
        QVERIFY2(shown.Shown, "the open dialog did not list the folder in its detail view");
        QCOMPARE(shown.Types.value(Season), folder);
        QCOMPARE(shown.Types.value(TwoTeamsGame), game);
    }

    // The scout's file dialogs on the smallest screen, in every language, with a one- and a two-team
    // game: the open dialog the game is opened with and the save-as dialog of the side menu show each
    // name, each detail and each column's title whole, the names taking what the details leave, and
    // every place whole; so they do once the scout made the dialog larger.
    void theScoutsFileDialogsShowTheirColumnsWhole_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("doubleTeam");
        for (const char* code : {"ITA", "DEU", "ESP", "FRA", "PTG", "ENG"}) {
            QTest::addRow("%s, one team", code) << QString::fromLatin1(code) << false;
            QTest::addRow("%s, two teams", code) << QString::fromLatin1(code) << true;
        }
    }
    void theScoutsFileDialogsShowTheirColumnsWhole() {
        QFETCH(QString, code);
        QFETCH(bool, doubleTeam);
        CourtlogStartup::TStarted started;
        startShown(code, QString(), started);
        if (QTest::currentTestFailed()) return;
        TfmMain* form = started.MainForm.get();
        const TQtsOwnDialogs qts;
        const QString game = doubleTeam ? TwoTeamsGame : OneTeamGame;

        bool listed = false;
        QStringList cut;
        {
            TModalCloser closer([&](QDialog& dialog) {
                auto& files = dynamic_cast<QFileDialog&>(dialog);
                listed = FileDialogShown::Listed(files, GamesEntries);
                cut = FileDialogShown::Cut(files);
                files.resize(files.size() + QSize(100, 40));
                QCoreApplication::processEvents();
                for (const QString& line : FileDialogShown::Cut(files))
                    cut << QStringLiteral("larger: ") + line;
                // the scout opens the game by its name
                auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
                QTest::mouseClick(name, Qt::LeftButton);
                QTest::keyClicks(name, game);
                QTest::keyClick(name, Qt::Key_Return);
            });
            QTest::keyClick(form, Qt::Key_O, Qt::ControlModifier);
            QVERIFY(closer.Acted());
        }
        QVERIFY2(listed, "the open dialog did not list the games in its detail view");
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("open: ") + cut.join(QStringLiteral("; "))));
        QVERIFY(form->PartitaCorrente());
        QCOMPARE(form->PartitaCorrente()->DoubleTeam(), doubleTeam);

        listed = false;
        {
            TModalCloser closer([&](QDialog& dialog) {
                auto& files = dynamic_cast<QFileDialog&>(dialog);
                listed = FileDialogShown::Listed(files, GamesEntries);
                cut = FileDialogShown::Cut(files);
                files.reject();
            });
            clickSideMenu(*form, form->acSalvaCome);
            QVERIFY(closer.Acted());
        }
        QVERIFY2(listed, "the save-as dialog did not list the games in its detail view");
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("save as: ") + cut.join(QStringLiteral("; "))));
    }

    // Qt's translation of the language is asked before the program's supplement of it: a word both
    // have stays Qt's ("Back" is "Indietro" in Qt's Italian), a word only the supplement has is the
    // supplement's.
    void aWordQtTranslatesStaysQts() {
        CourtlogStartup::InitTranslation(QStringLiteral(COURTLOG_TEST_QT_WORDS), mlItalian, false);
        const TShownFileDialog shown = openDialogOnTheGames();
        QVERIFY(shown.Shown);
        QCOMPARE(shown.Back, QStringLiteral("Indietro"));
        QCOMPARE(shown.Types.value(QStringLiteral("Season 2026")), QStringLiteral("Cartella"));
    }

    // A language chosen again while the program runs takes Qt's words along: nothing of the language
    // before stays, English has Qt's own words back.
    void qtsWordsFollowEveryChangeOfLanguage() {
        const QString repository = installedProgramFolder() + QStringLiteral("../TrxRepository");
        // Back: Qt's word, but Portugal's under Portuguese
        struct TStep {
            TAppLanguage Language;
            const char* Folder;
            const char* Back;
        };
        const TStep steps[] = {
            {mlItalian, "Cartella", "Indietro"}, {mlEnglish, "Folder", "Back"},
            {mlFrench, "Dossier", "Précédent"},  {mlSpanish, "Carpeta", "Atrás"},
            {mlGerman, "Verzeichnis", "Zurück"}, {mlPortuguese, "Pasta", "Retroceder"},
            {mlItalian, "Cartella", "Indietro"}, {mlEnglish, "Folder", "Back"},
        };
        for (const auto& [language, folder, back] : steps) {
            CourtlogStartup::InitTranslation(repository, language, false);
            const TShownFileDialog shown = openDialogOnTheGames();
            QVERIFY(shown.Shown);
            QCOMPARE(shown.Types.value(Season), QString::fromUtf8(folder));
            QCOMPARE(shown.Back, QString::fromUtf8(back));
        }
    }

    // Qt's only Portuguese is Brazil's ("Salvar", "arquivo", "Excluir"); under Portuguese the scout
    // reads Portugal's words in Qt's dialogs as in the rest of the program: the save-as dialog of the
    // side menu, with the game open, its menus and its question before the game is written over.
    void qtsDialogsSpeakPortugalsPortuguese() {
        CourtlogStartup::TStarted started;
        startShown(QStringLiteral("PTG"), TwoTeamsGame, started);
        if (QTest::currentTestFailed()) return;
        TfmMain* form = started.MainForm.get();
        QVERIFY(form->PartitaCorrente());
        const TQtsOwnDialogs qts;

        QStringList shown;
        const auto question = std::make_shared<QStringList>();
        TModalCloser closer([&](QDialog& dialog) {
            auto& files = dynamic_cast<QFileDialog&>(dialog);
            if (!FileDialogShown::Listed(files, GamesEntries)) return files.reject();
            for (const char* label : {"lookInLabel", "fileNameLabel", "fileTypeLabel"})
                shown << QStringLiteral("label: ") +
                             files.findChild<QLabel*>(QLatin1String(label))->text().remove(u'&');
            auto* buttons = files.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            for (const QAbstractButton* button : buttons->buttons())
                shown << QStringLiteral("button: ") + button->text().remove(u'&');
            for (const char* tool : {"backButton", "forwardButton", "toParentButton", "newFolderButton",
                                     "listModeButton", "detailModeButton"})
                shown << QStringLiteral("tip: ") +
                             files.findChild<QToolButton*>(QLatin1String(tool))->toolTip();
            auto* list = files.findChild<QTreeView*>(QStringLiteral("treeView"));
            const QAbstractItemModel* model = list->model();
            for (int column = 0; column < model->columnCount(list->rootIndex()); ++column)
                shown << QStringLiteral("column: ") + model->headerData(column, Qt::Horizontal).toString();
            const auto* places = files.findChild<QListView*>(QStringLiteral("sidebar"));
            shown << QStringLiteral("place: ") + places->model()->index(0, 0).data().toString();
            const QModelIndex game = model->index(0, FileDialogShown::NameColumn, list->rootIndex());
            for (const QString& command :
                 contextMenuCommands(list->viewport(), list->visualRect(game).center()))
                shown << QStringLiteral("file menu: ") + command;
            auto* name = files.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
            for (const QString& command : contextMenuCommands(name, name->rect().center()))
                shown << QStringLiteral("name menu: ") + command;
            // the game's own name is proposed: saved, it asks before writing the game over
            answerNextBox(QMessageBox::No, question);
            QTest::mouseClick(buttons->buttons().constFirst(), Qt::LeftButton);
            files.reject();
        });
        clickSideMenu(*form, form->acSalvaCome);
        QVERIFY(closer.Acted());

        const QStringList portugals = {
            QStringLiteral("label: Procurar em:"),
            QStringLiteral("label: Nome do ficheiro:"),
            QStringLiteral("label: Ficheiros do tipo:"),
            QStringLiteral("button: Guardar"),
            QStringLiteral("button: Cancelar"),
            QStringLiteral("tip: Retroceder"),
            QStringLiteral("tip: Avançar"),
            QStringLiteral("tip: Pasta superior"),
            QStringLiteral("tip: Criar uma pasta nova"),
            QStringLiteral("tip: Vista de lista"),
            QStringLiteral("tip: Vista de detalhes"),
            QStringLiteral("column: Nome"),
            QStringLiteral("column: Tamanho"),
            QStringLiteral("column: Tipo"),
            QStringLiteral("column: Data de modificação"),
            QStringLiteral("place: Computador"),
            QStringLiteral("file menu: Mudar o nome"),
            QStringLiteral("file menu: Eliminar"),
            QStringLiteral("file menu: Mostrar ficheiros ocultos"),
            QStringLiteral("file menu: Nova pasta"),
            QStringLiteral("name menu: Anular"),
            QStringLiteral("name menu: Refazer"),
            QStringLiteral("name menu: Cortar"),
            QStringLiteral("name menu: Copiar"),
            QStringLiteral("name menu: Colar"),
            QStringLiteral("name menu: Eliminar"),
            QStringLiteral("name menu: Selecionar tudo"),
        };
        QCOMPARE(shown, portugals);
        QCOMPARE(*question, (QStringList{TwoTeamsGame + QStringLiteral(" já existe.\nPretende substituí-lo?"),
                                         QStringLiteral("Sim"), QStringLiteral("Não")}));
    }

    // The Analysis command of a game of two clubs named as registered asks for the team in a dialog
    // inside the smallest screen, its buttons in sight and each club's name whole over as many lines
    // as it takes, in letters large enough to read.
    void theTeamChoiceFitsTheScreenWithTheClubsWhole_data() {
        QTest::addColumn<QString>("code");
        QTest::newRow("PTG") << "PTG";
        QTest::newRow("ITA") << "ITA";
    }
    void theTeamChoiceFitsTheScreenWithTheClubsWhole() {
        QFETCH(QString, code);
        // the analysis itself stands in for the reports, which show it in the program
        QString analysed;
        QXExports::RegisterGameView(TQXGameView::Analysis, [&analysed](const TQXGameViewRequest& request) {
            analysed = request.Team ? request.Team->Description() : QString();
        });
        const auto unregister =
            qScopeGuard([] { QXExports::RegisterGameView(TQXGameView::Analysis, TQXGameViewProc()); });
        CourtlogStartup::TStarted started;
        startShown(code, clubsGame(), started);
        if (QTest::currentTestFailed()) return;
        TfmMain* form = started.MainForm.get();
        QVERIFY(form->PartitaCorrente() && form->PartitaCorrente()->DoubleTeam());
        const TQtsOwnDialogs qts;

        QStringList faults;
        QStringList clubs;
        TModalCloser closer([&](QDialog& dialog) {
            auto& choice = dynamic_cast<TfmSelectOption&>(dialog);
            const QRect screen = form->screen()->availableGeometry();
            if (!screen.contains(dialog.frameGeometry()))
                faults << QStringLiteral("the dialog at %1,%2 %3 x %4")
                              .arg(dialog.x())
                              .arg(dialog.y())
                              .arg(dialog.frameGeometry().width())
                              .arg(dialog.frameGeometry().height());
            QList<QWidget*> shown{choice.gb(), choice.bbOK(), choice.bbCancel()};
            for (QRadioButton* club : choice.gb()->findChildren<QRadioButton*>()) {
                clubs << club->text();
                shown << club;
                if (club->width() < club->sizeHint().width())
                    faults << QStringLiteral("cut: ") + club->text();
            }
            for (const QWidget* widget : shown) {
                const QRect onScreen(widget->mapToGlobal(QPoint()), widget->size());
                if (!widget->isVisible() || !screen.contains(onScreen) ||
                    !dialog.rect().contains(QRect(widget->mapTo(&dialog, QPoint()), widget->size())))
                    faults << QStringLiteral("out of sight: ") + widget->objectName();
                if (QFontInfo(widget->font()).pixelSize() < 9)
                    faults << QStringLiteral("too small: ") + widget->objectName();
            }
            // the scout picks the opponents where the name is written, and selects
            const QList<QRadioButton*> options = choice.gb()->findChildren<QRadioButton*>();
            if (options.size() != 2) return dialog.reject();
            QTest::mouseClick(options.at(1), Qt::LeftButton, {}, options.at(1)->rect().center());
            QTest::mouseClick(choice.bbOK(), Qt::LeftButton);
        });
        clickSideMenu(*form, form->acAnalisi);
        QVERIFY(closer.Acted());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        // every letter of each club's name, in order, however its lines break
        static const QRegularExpression spaces(QStringLiteral("\\s"));
        QCOMPARE(clubs.size(), 2);
        QCOMPARE(QString(clubs.at(0)).remove(spaces), QString(OwnClub).remove(spaces));
        QCOMPARE(QString(clubs.at(1)).remove(spaces), QString(OpponentClub).remove(spaces));
        QCOMPARE(analysed, OpponentClub);
    }

    // Beside the file dialogs, the colour dialog of the colours' settings, and the font, print, page
    // set-up and print preview dialogs the program opens over its window speak Portugal's words.
    void qtsOtherDialogsSpeakPortugalsPortuguese() {
        CourtlogStartup::TStarted started;
        startShown(QStringLiteral("PTG"), TwoTeamsGame, started);
        if (QTest::currentTestFailed()) return;
        TfmMain* form = started.MainForm.get();
        const TQtsOwnDialogs qts;
        TNVXDialogService& service = TNVXDialogService::Current();

        QStringList shown;
        const auto read = [&shown](QDialog& dialog) {
            shown << shownWords(dialog);
            dialog.reject();
        };
        {
            TModalCloser closer(read);
            form->acColors->trigger();
            QTest::mouseClick(form->frSettingsPages->Swatch(caTotal), Qt::LeftButton);
            QVERIFY(closer.Acted());
        }
        {
            TModalCloser closer(read);
            service.SelectFont(form, form->font());
            QVERIFY(closer.Acted());
        }
        QPrinter printer(QPrinter::HighResolution);
        {
            TModalCloser closer([&](QDialog& dialog) {
                QTest::mouseClick(buttonOfRole(dialog, QDialogButtonBox::ResetRole), Qt::LeftButton);
                read(dialog);
            });
            service.PrintSetup(form, printer);
            QVERIFY(closer.Acted());
        }
        {
            TModalCloser closer(read);
            service.PageSetup(form, printer);
            QVERIFY(closer.Acted());
        }
        {
            QPrintPreviewDialog preview(form);
            TModalCloser closer(read);
            preview.exec();
            QVERIFY(closer.Acted());
        }

        const QStringList portugals = {
            // the colour dialog
            QStringLiteral("Selecionar cor"),
            QStringLiteral("Cores básicas"),
            QStringLiteral("Cores personalizadas"),
            QStringLiteral("Selecionar cor no ecrã"),
            QStringLiteral("Adicionar às cores personalizadas"),
            QStringLiteral("Matiz:"),
            QStringLiteral("Vermelho:"),
            QStringLiteral("Verde:"),
            QStringLiteral("Azul:"),
            // the font dialog
            QStringLiteral("Selecionar tipo de letra"),
            QStringLiteral("Tipo de letra"),
            QStringLiteral("Estilo do tipo de letra"),
            QStringLiteral("Tamanho"),
            QStringLiteral("Efeitos"),
            QStringLiteral("Rasurado"),
            QStringLiteral("Sublinhado"),
            QStringLiteral("Exemplo"),
            QStringLiteral("Sistema de escrita"),
            // the print dialog with its options
            QStringLiteral("Imprimir"),
            QStringLiteral("Impressora"),
            QStringLiteral("Nome:"),
            QStringLiteral("Propriedades"),
            QStringLiteral("Localização:"),
            QStringLiteral("Ficheiro local"),
            QStringLiteral("Escrever ficheiro PDF"),
            QStringLiteral("Ficheiro de saída:"),
            QStringLiteral("Opções <<"),
            QStringLiteral("Cópias"),
            QStringLiteral("Intervalo de impressão"),
            QStringLiteral("Imprimir tudo"),
            QStringLiteral("Páginas de"),
            QStringLiteral("Definições de saída"),
            QStringLiteral("Ordem inversa"),
            QStringLiteral("Opções"),
            // the page set-up
            QStringLiteral("Papel"),
            QStringLiteral("Tamanho da página:"),
            QStringLiteral("Largura:"),
            QStringLiteral("Altura:"),
            QStringLiteral("Orientação"),
            QStringLiteral("Retrato"),
            QStringLiteral("Paisagem"),
            QStringLiteral("Margens"),
            QStringLiteral("Esquema da página"),
            QStringLiteral("Páginas por folha:"),
            QStringLiteral("Ordem das páginas:"),
            // the print preview's commands
            QStringLiteral("Pré-visualização da impressão"),
            QStringLiteral("Página seguinte"),
            QStringLiteral("Ajustar à largura"),
            QStringLiteral("Mostrar páginas lado a lado"),
            QStringLiteral("Configurar página"),
        };
        QStringList missing;
        for (const QString& word : portugals)
            if (!shown.contains(word)) missing << word;
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral("; "))));
    }

    // Under Portuguese the program's supplement of Qt's words is asked before Qt's Brazilian
    // catalogue: it must know every word the catalogue knows of those Qt's dialogs ask, or a
    // Brazilian word shows among Portugal's.
    void portugalsWordsCoverEveryWordQtsDialogsAsk() {
        const QString repository = installedProgramFolder() + QStringLiteral("../TrxRepository/");
        CourtlogStartup::InitTranslation(repository, mlPortuguese, false);
        std::set<TAskedWords::TWord> words;
        workQtsDialogs(words);
        if (QTest::currentTestFailed()) return;

        QTranslator brazils;
        QVERIFY(
            brazils.load(QStringLiteral("qtbase_pt_BR"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
        QTranslator portugals;
        QVERIFY(portugals.load(QStringLiteral("qtbase"), repository + QStringLiteral("PTG/Qt")));
        QStringList brazilian;
        for (const TAskedWords::TWord& word : words) {
            const QString brazilianWord = word.In(brazils);
            if (!brazilianWord.isEmpty() && word.In(portugals).isEmpty())
                brazilian << word.Told(brazilianWord);
        }
        QVERIFY2(brazilian.isEmpty(), qPrintable(brazilian.join(u'\n')));
    }

    // Every other language answers a word of Qt's dialogs from Qt's own catalogue of it, else from
    // the program's supplement: a word neither knows shows in English. A word is one to translate
    // when Qt's Brazilian catalogue writes it otherwise than English does ("A4" and "OK" are not).
    void everyLanguageKnowsEveryWordQtsDialogsAsk_data() {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("catalogue");
        QTest::newRow("ITA") << int(mlItalian) << "qtbase_it";
        QTest::newRow("DEU") << int(mlGerman) << "qtbase_de";
        QTest::newRow("ESP") << int(mlSpanish) << "qtbase_es";
        QTest::newRow("FRA") << int(mlFrench) << "qtbase_fr";
    }
    void everyLanguageKnowsEveryWordQtsDialogsAsk() {
        QFETCH(int, language);
        QFETCH(QString, catalogue);
        const QString repository = installedProgramFolder() + QStringLiteral("../TrxRepository/");
        CourtlogStartup::InitTranslation(repository, TAppLanguage(language), false);
        std::set<TAskedWords::TWord> words;
        workQtsDialogs(words);
        if (QTest::currentTestFailed()) return;

        const QString qtsFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
        QTranslator brazils;
        QVERIFY(brazils.load(QStringLiteral("qtbase_pt_BR"), qtsFolder));
        QTranslator qts;
        QVERIFY(qts.load(catalogue, qtsFolder));
        // a language whose catalogue lacks nothing has no supplement
        QTranslator ours;
        (void)ours.load(QStringLiteral("qtbase"),
                        repository + NVMultiLanguage::AppLanguageCode(TAppLanguage(language)) +
                            QStringLiteral("/Qt"));
        QStringList english;
        for (const TAskedWords::TWord& word : words) {
            const QString brazilianWord = word.In(brazils);
            if (!brazilianWord.isEmpty() && brazilianWord != QString::fromUtf8(word.Source) &&
                word.In(qts).isEmpty() && word.In(ours).isEmpty())
                english << word.Told(brazilianWord);
        }
        QVERIFY2(english.isEmpty(), qPrintable(english.join(u'\n')));
    }
};

int main(int argc, char* argv[]) {
    // the smallest screen the program runs on
    const TOffscreenScreen screen(1024, 768);
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    TestCourtlogStartup test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_CourtlogStartup.moc"
