#include "controls/inputdialogs/NVXStandardDialogService.h"

#include "FileDialogShown.h"
#include "common/ModalCloser.h"
#include "common/OffscreenScreen.h"
#include "common/ScriptedDialogs.h"
#include "controls/base/NVXTranslators.h"

#include <QAbstractButton>
#include <QColorDialog>
#include <QComboBox>
#include <QListView>
#include <QMessageBox>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QLocale>
#include <QScopeGuard>
#include <QSettings>
#include <QTreeView>
#include <QTemporaryDir>
#include <QTimer>
#include <QTest>

namespace {

void Touch(const QString& path) {
    QFile file(path);
    QVERIFY2(file.open(QIODevice::WriteOnly), qPrintable(path));
}

} // namespace

class tst_NVXStandardDialogService : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void theInstalledServiceIsCurrentUntilReplaced();
    void theFileDialogAnswersTheChosenFileAndFilter_data();
    void theFileDialogAnswersTheChosenFileAndFilter();
    void aCancelledFileDialogKeepsTheRequestsState();
    void theTypeListIsReadableAndFindsEitherCase();
    void theFileListWritesSizesAndDatesInTheLanguage();
    void theFileListShowsEveryColumnWhole_data();
    void theFileListShowsEveryColumnWhole();
    void theSaveDialogAsksBeforeOverwritingOnlyWhenTold_data();
    void theSaveDialogAsksBeforeOverwritingOnlyWhenTold();
    void theColourDialogShowsTheCallersColoursAndHook();
    void aFileNoProgramOpensIsTold_data();
    void aFileNoProgramOpensIsTold();

private:
    QTemporaryDir m_dir;
    TNVXStandardDialogService m_service;
};

void tst_NVXStandardDialogService::initTestCase() {
    QVERIFY(m_dir.isValid());
    Touch(m_dir.filePath(QStringLiteral("first.xml")));
    Touch(m_dir.filePath(QStringLiteral("notes.txt")));
}

void tst_NVXStandardDialogService::theInstalledServiceIsCurrentUntilReplaced() {
    TNVXDialogService* programWide = &TNVXDialogService::Current();

    // Nothing installed: the standard service.
    const std::shared_ptr<TNVXDialogService> previous = TNVXDialogService::SetCurrent(nullptr);
    QCOMPARE(previous.get(), programWide);
    QVERIFY(dynamic_cast<TNVXStandardDialogService*>(&TNVXDialogService::Current()));

    // An installed service is kept alive by the installation and handed back when replaced.
    std::weak_ptr<TNVXDialogService> watched;
    {
        auto other = std::make_shared<TNVXStandardDialogService>();
        watched = other;
        QVERIFY(!TNVXDialogService::SetCurrent(other));
    }
    QVERIFY(!watched.expired());
    QCOMPARE(&TNVXDialogService::Current(), watched.lock().get());
    QCOMPARE(TNVXDialogService::SetCurrent(previous).get(), watched.lock().get());
    QVERIFY(watched.expired());
    QCOMPARE(&TNVXDialogService::Current(), programWide);
}

void tst_NVXStandardDialogService::theFileDialogAnswersTheChosenFileAndFilter_data() {
    QTest::addColumn<bool>("save");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("chosenFilter");
    QTest::addColumn<QString>("answered");
    QTest::newRow("open, the filter offered") << false << "notes.txt" << 1 << "notes.txt";
    QTest::newRow("open, another filter") << false << "first.xml" << 0 << "first.xml";
    QTest::newRow("save, the default extension added") << true << "final" << 0 << "final.xml";
}

void tst_NVXStandardDialogService::theFileDialogAnswersTheChosenFileAndFilter() {
    QFETCH(bool, save);
    QFETCH(QString, typed);
    QFETCH(int, chosenFilter);
    QFETCH(QString, answered);
    TFileDialogRequest request;
    request.Title = QStringLiteral("Choose a game");
    request.InitialDir = m_dir.path();
    request.NameFilters = {QStringLiteral("Games (*.xml)"), QStringLiteral("Text files (*.txt)")};
    request.FilterIndex = 1;
    request.DefaultExt = QStringLiteral("xml");

    QString title;
    QStringList filters;
    QString offeredFilter;
    TModalCloser closer([&](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        title = files.windowTitle();
        filters = files.nameFilters();
        offeredFilter = files.selectedNameFilter();
        files.selectNameFilter(filters.value(chosenFilter));
        files.selectFile(typed);
        dialog.accept(); // QFileDialog's own accept: it checks and completes the name
    });
    const TFileDialogResult result = save ? m_service.SaveFile(request) : m_service.OpenFile(request);

    QVERIFY(closer.Acted());
    QCOMPARE(title, request.Title);
    QCOMPARE(filters, request.NameFilters);
    QCOMPARE(offeredFilter, QStringLiteral("Text files")); // shown without its patterns
    QVERIFY(result.Accepted);
    QCOMPARE(result.Files, QStringList{QDir(m_dir.path()).filePath(answered)});
    QCOMPARE(result.FilterIndex, chosenFilter);
}

void tst_NVXStandardDialogService::aCancelledFileDialogKeepsTheRequestsState() {
    TFileDialogRequest request;
    request.InitialDir = m_dir.path();
    request.NameFilters = {QStringLiteral("Games (*.xml)"), QStringLiteral("Text files (*.txt)")};
    request.FilterIndex = 1;
    request.ShowReadOnly = true;
    request.ReadOnly = true;

    TModalCloser closer([](QDialog& dialog) { dialog.reject(); });
    const TFileDialogResult result = m_service.OpenFile(request);

    QVERIFY(closer.Acted());
    QVERIFY(!result.Accepted);
    QVERIFY(result.Files.isEmpty());
    QCOMPARE(result.FilterIndex, 1);
    QVERIFY(result.ReadOnly);
}

// The list of file types shows the descriptions as the program writes them, not the patterns that
// spell each letter in both cases; those patterns still find a name in capitals.
void tst_NVXStandardDialogService::theTypeListIsReadableAndFindsEitherCase() {
    const QTemporaryDir dir;
    QVERIFY(dir.isValid());
    for (const char* name : {"GAME.QXGAME", "final.qxgame", "notes.txt"})
        Touch(dir.filePath(QLatin1String(name)));
    TFileDialogRequest request;
    request.InitialDir = dir.path();
    request.NameFilters = NVXTranslators::FileFilterToNameFilters(
                              QStringLiteral("Courtlog game (*.qxgame)|*.qxgame|Texts|*.txt"))
                              .split(QStringLiteral(";;"));

    QStringList shownTypes;
    QStringList listed;
    bool loaded = false;
    TModalCloser closer([&](QDialog& dialog) {
        const auto* types = dialog.findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        const auto* view = dialog.findChild<QListView*>(QStringLiteral("listView"));
        const QAbstractItemModel* model = view ? view->model() : nullptr;
        if (types && model) {
            for (int i = 0; i < types->count(); ++i)
                shownTypes << types->itemText(i);
            // the folder is read in the background
            loaded = QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) >= 2; }, 5000);
            QTest::qWait(50);
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
                listed << model->index(row, 0, view->rootIndex()).data().toString();
        }
        dialog.reject();
    });
    m_service.OpenFile(request);

    QVERIFY(closer.Acted());
    QVERIFY(loaded);
    QCOMPARE(shownTypes, (QStringList{QStringLiteral("Courtlog game (*.qxgame)"), QStringLiteral("Texts")}));
    listed.sort();
    QCOMPARE(listed, (QStringList{QStringLiteral("GAME.QXGAME"), QStringLiteral("final.qxgame")}));
}

// The list of files writes a file's size and date as the program's language does (Qt's default locale,
// which the program sets to its language), not as the system does: no "15 Dec" in an Italian program.
void tst_NVXStandardDialogService::theFileListWritesSizesAndDatesInTheLanguage() {
    const QLocale italian(QLocale::Italian, QLocale::Italy);
    QVERIFY(QLocale::system().language() != QLocale::Italian);
    const QLocale previous;
    QLocale::setDefault(italian);
    const auto restore = qScopeGuard([previous] { QLocale::setDefault(previous); });
    TFileDialogRequest request;
    request.InitialDir = m_dir.path();
    QString size;
    QString date;
    bool loaded = false;
    TModalCloser closer([&](QDialog& dialog) {
        const auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        const QAbstractItemModel* model = view ? view->model() : nullptr;
        if (model) {
            // the folder is read in the background
            loaded = QTest::qWaitFor([&] { return model->rowCount(view->rootIndex()) >= 2; }, 5000);
            for (int row = 0; row < model->rowCount(view->rootIndex()); ++row) {
                const QModelIndex name = model->index(row, 0, view->rootIndex());
                if (name.data().toString() != QStringLiteral("notes.txt")) continue;
                size = name.siblingAtColumn(1).data().toString();
                date = name.siblingAtColumn(3).data().toString();
            }
        }
        dialog.reject();
    });
    m_service.OpenFile(request);

    QVERIFY(closer.Acted());
    QVERIFY(loaded);
    const QDateTime modified = QFileInfo(m_dir.filePath(QStringLiteral("notes.txt"))).lastModified();
    QCOMPARE(date, italian.toString(modified, QLocale::ShortFormat));
    QCOMPARE(size, italian.formattedDataSize(0));
}

void tst_NVXStandardDialogService::theFileListShowsEveryColumnWhole_data() {
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("placesLeft");
    QTest::newRow("open") << "open" << 2 << 0;
    QTest::newRow("save") << "save" << 2 << 0;
    // folders alone
    QTest::newRow("folder") << "folder" << 1 << 0;
    // Qt's settings keep the width of the places list an earlier dialog had
    QTest::newRow("open, places left narrow") << "open" << 2 << 30;
}

// Every file and folder dialog is Qt's own, whatever the desktop: its list of files shows each detail
// (a game's size, its type, its date written whole) and each column's title whole, the name column
// taking what is left, wide enough for a game named after a team of a real league; its places list
// shows every place whole. A larger dialog gives its room to the names.
void tst_NVXStandardDialogService::theFileListShowsEveryColumnWhole() {
    QFETCH(QString, dialog);
    QFETCH(int, entries);
    QFETCH(int, placesLeft);
    QSettings qtSettings(QSettings::UserScope, QStringLiteral("QtProject"));
    const QString placesWidth = QStringLiteral("FileDialog/sidebarWidth");
    if (placesLeft > 0) qtSettings.setValue(placesWidth, placesLeft);
    const auto forget = qScopeGuard([&] { qtSettings.remove(placesWidth); });
    const QTemporaryDir games;
    QVERIFY(games.isValid());
    QVERIFY(QDir(games.path()).mkdir(QStringLiteral("Season 2026")));
    QFile game(games.filePath(QStringLiteral("Pallacanestro Sesto San Giovanni Rossoblu.qxgame")));
    QVERIFY(game.open(QIODevice::WriteOnly));
    game.write("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<TQXGame>");
    game.write(QByteArray(108000, ' '));
    game.write("</TQXGame>\n");
    game.close();

    bool qtsOwn = false;
    bool listed = false;
    QStringList cut;
    QStringList cutLarger;
    QList<int> details;
    QList<int> detailsLarger;
    const auto detailWidths = [](const QFileDialog& files) {
        const QHeaderView* header = files.findChild<QTreeView*>(QStringLiteral("treeView"))->header();
        QList<int> widths;
        for (int column = FileDialogShown::NameColumn + 1; column < header->count(); ++column)
            widths << header->sectionSize(column);
        return widths;
    };
    TModalCloser closer([&](QDialog& shown) {
        auto& files = dynamic_cast<QFileDialog&>(shown);
        qtsOwn = files.testOption(QFileDialog::DontUseNativeDialog);
        listed = FileDialogShown::Listed(files, entries);
        cut = FileDialogShown::Cut(files);
        details = detailWidths(files);
        files.resize(files.width() + 240, files.height() + 80);
        QCoreApplication::processEvents();
        cutLarger = FileDialogShown::Cut(files);
        detailsLarger = detailWidths(files);
        files.reject();
    });
    TFileDialogRequest request;
    request.InitialDir = games.path();
    if (dialog == QLatin1String("open"))
        m_service.OpenFile(request);
    else if (dialog == QLatin1String("save"))
        m_service.SaveFile(request);
    else
        m_service.SelectFolder(nullptr, QString(), games.path());

    QVERIFY(closer.Acted());
    QVERIFY2(listed, "the dialog did not list the folder in its detail view");
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
    QVERIFY2(cutLarger.isEmpty(),
             qPrintable(QStringLiteral("larger: ") + cutLarger.join(QStringLiteral("; "))));
    QCOMPARE(detailsLarger, details);
    QVERIFY2(qtsOwn, "the desktop's dialog could be shown");
}

void tst_NVXStandardDialogService::theSaveDialogAsksBeforeOverwritingOnlyWhenTold_data() {
    QTest::addColumn<bool>("confirm");
    QTest::newRow("the dialog asks") << true;
    QTest::newRow("the caller asks after it") << false;
}

// An existing file chosen in the save dialog: the dialog's own question comes only when the caller
// does not ask one of its own, so the user is asked once.
void tst_NVXStandardDialogService::theSaveDialogAsksBeforeOverwritingOnlyWhenTold() {
    QFETCH(bool, confirm);
    TFileDialogRequest request;
    request.InitialDir = m_dir.path();
    request.NameFilters = {QStringLiteral("Games (*.xml)")};
    request.ConfirmOverwrite = confirm;

    bool asked = false;
    TModalCloser closer([&asked](QDialog& dialog) {
        auto& files = dynamic_cast<QFileDialog&>(dialog);
        // runs inside the question's own loop when the dialog asks one: the answer is No
        QTimer::singleShot(0, &files, [&asked] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            asked = true;
            if (QAbstractButton* no = box->button(QMessageBox::No))
                no->click();
            else
                box->reject();
        });
        files.selectFile(QStringLiteral("first.xml"));
        dialog.accept(); // QFileDialog's own accept: it asks when it is to ask
        if (files.isVisible()) files.reject();
    });
    const TFileDialogResult result = m_service.SaveFile(request);

    QVERIFY(closer.Acted());
    QCOMPARE(asked, confirm);
    QCOMPARE(result.Accepted, !confirm);
    if (!confirm)
        QCOMPARE(result.Files, QStringList{QDir(m_dir.path()).filePath(QStringLiteral("first.xml"))});
}

void tst_NVXStandardDialogService::theColourDialogShowsTheCallersColoursAndHook() {
    TColorDialogRequest request;
    request.Initial = QColor(0x11, 0x22, 0x33);
    request.CustomColors = {QColor(Qt::red), QColor(Qt::green)};
    QColorDialog* hooked = nullptr;
    request.BeforeExecute = [&](QColorDialog& dialog) {
        hooked = &dialog;
        dialog.setOption(QColorDialog::ShowAlphaChannel);
    };

    QColor shown;
    QColor customShown;
    bool alphaShown = false;
    TModalCloser closer([&](QDialog& dialog) {
        auto& colours = dynamic_cast<QColorDialog&>(dialog);
        QCOMPARE(&colours, hooked);
        shown = colours.currentColor();
        customShown = QColorDialog::customColor(1);
        alphaShown = colours.testOption(QColorDialog::ShowAlphaChannel);
        QColorDialog::setCustomColor(0, Qt::blue);
        colours.setCurrentColor(QColor(0x44, 0x55, 0x66));
        dialog.accept();
    });
    const TColorDialogResult result = m_service.SelectColor(request);

    QVERIFY(closer.Acted());
    QCOMPARE(shown, request.Initial);
    QCOMPARE(customShown, QColor(Qt::green));
    QVERIFY(alphaShown);
    QVERIFY(result.Accepted);
    QCOMPARE(result.Color, QColor(0x44, 0x55, 0x66));
    QCOMPARE(result.CustomColors, (QList<QColor>{QColor(Qt::blue), QColor(Qt::green)}));
}

// The desktop's opener stands in a folder of the test's own, as the only program on the path: one that
// finds no program for the file (xdg-open's "no method" exit), one that opens it, or none at all.
void tst_NVXStandardDialogService::aFileNoProgramOpensIsTold_data() {
    QTest::addColumn<QString>("opener");
    QTest::addColumn<bool>("told");
    QTest::newRow("no program for the file") << "#!/bin/sh\nexit 3\n" << true;
    QTest::newRow("opened") << "#!/bin/sh\nexit 0\n" << false;
    QTest::newRow("no opener") << QString() << true;
}

void tst_NVXStandardDialogService::aFileNoProgramOpensIsTold() {
    QFETCH(QString, opener);
    QFETCH(bool, told);
    const QTemporaryDir bin;
    QVERIFY(bin.isValid());
    if (!opener.isEmpty()) {
        QFile script(bin.filePath(QStringLiteral("xdg-open")));
        QVERIFY(script.open(QIODevice::WriteOnly));
        script.write(opener.toUtf8());
        script.close();
        QVERIFY(
            script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    }
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", bin.path().toLocal8Bit());
    int toldCount = 0;
    m_service.OpenUrl(m_dir.filePath(QStringLiteral("notes.txt")), [&toldCount] { ++toldCount; });
    qputenv("PATH", path);
    // the call never waits for the opener; the answer comes once it has ended
    QTRY_VERIFY(QCoreApplication::instance()->findChildren<QProcess*>().isEmpty());
    QCOMPARE(toldCount, told ? 1 : 0);
}

int main(int argc, char* argv[]) {
    // the smallest screen the program runs on
    const TOffscreenScreen screen(1024, 768);
    // Qt's file dialogs keep their columns and places among the user's settings: a run never meets
    // what another left there
    const QTemporaryDir settings;
    qputenv("XDG_CONFIG_HOME", settings.path().toLocal8Bit());
    QApplication app(argc, argv);
    tst_NVXStandardDialogService test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_NVXStandardDialogService.moc"
