// The set-up dialog as the main window opens it on the smallest screen the program runs on, in the
// program's font: after "No" to the warnings before play, the players page of the first warning is shown
// from its left edge, with the player it names current and in sight, in every language.
#include "app/setup/FInput.h"
#include "app/setup/FInputPages.h"
#include "app/main/CourtlogStartup.h"
#include "app/main/FMainModern.h"
#include "app/main/QXAutoSave.h"

#include "PanelFixture.h"
#include "common/ModalCloser.h"
#include "common/OffscreenScreen.h"
#include "common/ScriptedDialogs.h"
#include "common/ShippedUnits.h"
#include "controls/base/NVXActions.h"
#include "controls/base/NVXModalResult.h"
#include "core/NVMultiLanguage.h"
#include "databinding/grid/NVXDBGrid.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {

QString sampleGame() {
    return QDir::cleanPath(
        QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Setup/Samples/Herons - Foxes.qxgame"));
}

// Where the widget stands in the scroll area's sight, across.
QRect inSight(const QWidget* widget, const QScrollArea* scroller) {
    return QRect(widget->mapTo(scroller->viewport(), QPoint(0, 0)), widget->size());
}

} // namespace

class TestFInputSmallScreen : public PanelFixture::PanelTest {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void theWarnedPlayerIsShownFromThePagesLeftEdge_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("page");
        for (const char* code : {"ENG", "ITA", "DEU", "ESP", "FRA", "PTG"}) {
            QTest::addRow("%s own", code) << QString::fromLatin1(code) << int(cxOwnPlayers);
            QTest::addRow("%s opponents", code) << QString::fromLatin1(code) << int(cxOppPlayers);
        }
    }
    void theWarnedPlayerIsShownFromThePagesLeftEdge() {
        QFETCH(QString, code);
        QFETCH(int, page);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        const QString fileName = m_dir.filePath(QStringLiteral("Final.qxgame"));
        QFile::remove(fileName);
        QVERIFY(QFile::copy(sampleGame(), fileName));
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
        TfmMain form;
        form.show();
        form.ApriPartita(fileName);
        form.UpdateActions();
        // the open game closed before the window goes, as the program leaves it
        const auto closed = qScopeGuard([&form] {
            form.PartitaCorrente()->Unchanged();
            form.CloseGame();
        });

        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrNo);
        const TModalCloser closer([page, &form](QDialog& shown) {
            auto* dialog = qobject_cast<TfmInput*>(&shown);
            QVERIFY(dialog);
            // left without saving, whatever was found
            const auto leave = qScopeGuard([dialog] { dialog->done(mrCancel); });
            // the last two of the roster given one number: the scout types it, then saves from the game page
            QVERIFY(dialog->SelectContext(TContext(page)));
            TDataSet* roster = dialog->Data().exPlayers;
            roster->Last();
            const int shared = roster->FieldByName(QStringLiteral("Number"))->AsInteger();
            roster->Prior();
            dialog->acDataSetEdit->trigger();
            roster->FieldByName(QStringLiteral("Number"))->SetAsInteger(shared);
            dialog->acDataSetPost->trigger();
            QVERIFY(dialog->SelectContext(cxGame));
            auto* scroller = dialog->findChild<QScrollArea*>(page == cxOwnPlayers
                                                                 ? QStringLiteral("tsOwnPlayersScroller")
                                                                 : QStringLiteral("tsOppPlayersScroller"));
            QVERIFY(scroller);

            dialog->acConferma->trigger();
            // the program writes its recovery copy of the dialog's game every few seconds meanwhile
            TQXAutoSave* autoSave = form.AutoSave();
            QVERIFY(autoSave);
            autoSave->WaitForWrite();
            QVERIFY(autoSave->Tick());
            autoSave->WaitForWrite();
            QApplication::processEvents();
            QCOMPARE(int(dialog->CurrentContext()), page);
            QVERIFY(scroller->isVisible());
            // the page from its left edge: the page, its roster's title and its grid begin in sight
            QCOMPARE(scroller->horizontalScrollBar()->value(), 0);
            QCOMPARE(inSight(scroller->widget(), scroller).left(), 0);
            auto* grid = scroller->widget()->findChild<TNVXDbGrid*>();
            QVERIFY(grid);
            QVERIFY(scroller->viewport()->rect().contains(inSight(grid, scroller).topLeft()));
            QVERIFY2(inSight(scroller->widget(), scroller).width() <= scroller->viewport()->width(),
                     "the page is wider than the dialog's room for it");
            // a player of the warning current (one of the two sharing the number), and his line in sight
            // with his name
            const auto* player = static_cast<const TQXPlayer*>(dialog->Data().exPlayers->CurrentObject());
            QVERIFY(player);
            QCOMPARE(player->Number(), shared);
            const int name = grid->ColumnIndexByFieldName(QStringLiteral("Description"));
            const QRect line = grid->visualRect(grid->model()->index(grid->CurrentRow(), name));
            QVERIFY(grid->viewport()->rect().contains(line));
            QCOMPARE(grid->model()->index(grid->CurrentRow(), name).data().toString(), player->Description());
        });
        form.acEditPartita->trigger();
        QVERIFY(closer.Acted());
        QVERIFY(dialogs.VerifyDone());
    }
};

int main(int argc, char* argv[]) {
    const TOffscreenScreen screen(1024, 768);
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    TestFInputSmallScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FInputSmallScreen.moc"
