// The set-up dialog as the main window opens it on the smallest screen the program runs on, in the
// program's font: after "No" to the warnings before play, the players page of the first warning is shown
// from its left edge, with the player it names current and in sight, in every language; a players page's
// title shows the number of players whole beside the longest club's name the set-up takes.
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
#include "controls/edits/NVXExtCtrls.h"
#include "core/NVMultiLanguage.h"
#include "databinding/grid/NVXDBGrid.h"
#include "model/QXConsts.h"
#include "platform/SysUtils.h"
#include "reports/LongestNamesGame.h"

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

// The first and last columns inside the title's frame whose pixels differ from its background: where
// its caption is painted.
std::pair<int, int> paintedColumns(TNVXTitle& title) {
    const QImage image = title.grab().toImage();
    const QColor background = title.palette().color(title.backgroundRole());
    const QRect inside = title.contentsRect();
    int first = image.width();
    int last = -1;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (qMax(qAbs(pixel.red() - background.red()),
                     qMax(qAbs(pixel.green() - background.green()), qAbs(pixel.blue() - background.blue()))) >
                40) {
                first = qMin(first, x);
                last = qMax(last, x);
            }
        }
    return {first, last};
}

// The program in the scout's language while it lives, in English again after.
class TInLanguage {
public:
    explicit TInLanguage(const QString& code) {
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
    }
    ~TInLanguage() { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); }
    TInLanguage(const TInLanguage&) = delete;
    TInLanguage& operator=(const TInLanguage&) = delete;
};

// The main window in the language with the game of the file open; the game closed before the window
// goes, as the program leaves it.
class TOpenGame {
    TInLanguage m_language;

public:
    TOpenGame(const QString& code, const QString& fileName) : m_language(code) {
        Form.show();
        Form.ApriPartita(fileName);
        Form.UpdateActions();
    }
    ~TOpenGame() {
        Form.PartitaCorrente()->Unchanged();
        Form.CloseGame();
    }
    TOpenGame(const TOpenGame&) = delete;
    TOpenGame& operator=(const TOpenGame&) = delete;

    TfmMain Form;
};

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
        const QString fileName = m_dir.filePath(QStringLiteral("Final.qxgame"));
        QFile::remove(fileName);
        QVERIFY(QFile::copy(sampleGame(), fileName));
        QFile::setPermissions(fileName, QFile::ReadOwner | QFile::WriteOwner);
        TOpenGame opened(code, fileName);
        TfmMain& form = opened.Form;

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

    // Both clubs named as long as the set-up takes: a players page's title shows the number of players
    // whole inside the window, and the club's name whole or cut short with "…" and whole when hovered.
    void rosterTitleShowsTheCountBesideTheLongestClubName_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("page");
        for (const char* code : {"DEU", "FRA"}) {
            QTest::addRow("%s own", code) << QString::fromLatin1(code) << int(cxOwnPlayers);
            QTest::addRow("%s opponents", code) << QString::fromLatin1(code) << int(cxOppPlayers);
        }
    }
    void rosterTitleShowsTheCountBesideTheLongestClubName() {
        QFETCH(QString, code);
        QFETCH(int, page);
        QVERIFY2(LongestNamesGame::LimitFaults().isEmpty(),
                 qPrintable(LongestNamesGame::LimitFaults().join(u'\n')));
        const QString fileName = m_dir.filePath(QStringLiteral("Longest.qxgame"));
        LongestNamesGame::Write(fileName);
        TOpenGame opened(code, fileName);

        const TModalCloser closer([page](QDialog& shown) {
            auto* dialog = qobject_cast<TfmInput*>(&shown);
            QVERIFY(dialog);
            const auto leave = qScopeGuard([dialog] { dialog->done(mrCancel); });
            QVERIFY(dialog->SelectContext(TContext(page)));
            QApplication::processEvents();
            const bool own = page == cxOwnPlayers;
            auto* title = dialog->findChild<TNVXTitle*>(own ? QStringLiteral("lbRoster")
                                                            : QStringLiteral("lbOppRoster"));
            QVERIFY(title && title->isVisible());
            const QString club = own ? LongestNamesGame::kHome : LongestNamesGame::kAway;
            const QString whole =
                Format(QXConsts::MsgElencoGiocatori(), {club, int(LongestNamesGame::Players(own).size())});
            QCOMPARE(title->Caption(), whole);
            // the title inside the window, and its caption drawn inside the title
            const QRect inWindow(title->mapTo(dialog, QPoint(0, 0)), title->size());
            QVERIFY2(dialog->rect().contains(inWindow), qPrintable(QStringLiteral("%1 x %2 at %3 in %4 x %5")
                                                                       .arg(inWindow.width())
                                                                       .arg(inWindow.height())
                                                                       .arg(inWindow.left())
                                                                       .arg(dialog->width())
                                                                       .arg(dialog->height())));
            const QString caption = title->ShownCaption();
            const QFontMetrics metrics(title->font());
            QVERIFY2(metrics.horizontalAdvance(caption) <= title->CaptionRect().width(), qPrintable(caption));
            // what is painted is that caption, not cut at the title's edge
            const auto [first, last] = paintedColumns(*title);
            const QRect ink = metrics.tightBoundingRect(caption);
            QVERIFY2(
                last - first + 3 >= ink.width() && last <= title->CaptionRect().right(),
                qPrintable(
                    QStringLiteral("columns %1 to %2 painted of \"%3\"").arg(first).arg(last).arg(caption)));
            // the number of players whole after the name; the name whole, or cut short and told whole
            const int at = int(whole.indexOf(club));
            const QString before = whole.left(at);
            const QString count = whole.mid(at + club.size());
            QVERIFY2(caption.startsWith(before) && caption.endsWith(count), qPrintable(caption));
            const QString name = caption.mid(before.size(), caption.size() - before.size() - count.size());
            if (name == club) return;
            QVERIFY2(name.endsWith(QChar(0x2026)) && club.startsWith(name.chopped(1)) && name.size() > 10,
                     qPrintable(caption));
            QCOMPARE(PanelFixture::HoveredTip(*title, title->rect().center()), whole);
        });
        opened.Form.acEditPartita->trigger();
        QVERIFY(closer.Acted());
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
