/*
 * Tests the program's error handler and the small helpers around it for file names, scaling,
 * layout, icon colours and fonts. For the handler, an exception is packed into an exception_ptr
 * and passed to ShowError or to NVErrorReporter, while TScriptedDialogs gives the answers queued
 * beforehand and keeps the requests for checking. Ending the program is replaced by a counter, and
 * the help viewer by a fake one listening under a name of its own. The helpers are mostly checked
 * with tables of input and expected result.
 */
#include "app/shell/CourtlogLib.h"
#include "app/help/Helplens.h"
#include "app/shell/QXUtils.h"
#include "controls/icons/FontPictoList.h"
#include "controls/icons/FontPictoUtils.h"
#include "controls/base/NVXModalResult.h"
#include "core/NVErrorReporter.h"
#include "model/QXConsts.h"
#include "model/QXHelpContexts.h"

#include "../common/ScriptedDialogs.h"
#include "FakeHelpViewer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

#include <new>
#include <stdexcept>

namespace {

// The kinds of error the handler tells apart.
enum TErrorKind { OwnError, OwnDescendant, StandardError, UnknownThrow };

// make_exception_ptr stores the error without a throw in the test. The help context reaches only
// the two kinds of the program's own errors. The last kind is a plain int, which does not derive
// from std::exception, so a handler catching only that base class would miss it.
std::exception_ptr makeError(int kind, int helpContext) {
    switch (kind) {
    case OwnError:
        return std::make_exception_ptr(Exception(QStringLiteral("The team file is damaged"), helpContext));
    case OwnDescendant:
        return std::make_exception_ptr(EConvertError(QStringLiteral("'12a' is not a number"), helpContext));
    case StandardError:
        return std::make_exception_ptr(std::bad_alloc());
    default:
        return std::make_exception_ptr(42);
    }
}

// The general text expected for an error that is not the program's own; the library's what() text
// is not shown to the user.
QString unexpectedText() {
    return QXConsts::MsgErrAccesViolDesc();
}

} // namespace

// The error tests share one piece of state, the count of termination requests, which starts at
// zero for each data row.
class TestQXUtils : public QObject {
    Q_OBJECT

private:
    // Counts calls of the terminate hook, so that an answer of Abort can be checked without ending
    // the test run.
    int m_terminated = 0;

private slots:
    void init() {
        m_terminated = 0;
        TObjError::SetTerminate([this] { ++m_terminated; });
    }
    // The hook captures this test object, so it is taken out again after each test.
    void cleanup() { TObjError::SetTerminate(nullptr); }

    // --- the error handler ---------------------------------------------------------------------

    void showErrorButtonsAndText_data() {
        // Two rules decide the buttons. Help is offered only when the error carries a help context
        // other than 0, and Abort only for errors that are not the program's own. OK is always
        // there.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("helpContext");
        QTest::addColumn<QString>("text");
        QTest::addColumn<TMsgDlgButtons>("buttons");
        QTest::newRow("own error, no help")
            << int(OwnError) << 0 << "The team file is damaged" << TMsgDlgButtons{mbOK};
        QTest::newRow("own error with help")
            << int(OwnError) << 2010 << "The team file is damaged" << TMsgDlgButtons{mbOK, mbHelp};
        QTest::newRow("descendant with help")
            << int(OwnDescendant) << 9400 << "'12a' is not a number" << TMsgDlgButtons{mbOK, mbHelp};
        QTest::newRow("standard library error")
            << int(StandardError) << 0 << unexpectedText() << TMsgDlgButtons{mbOK, mbAbort};
        QTest::newRow("unknown throw")
            << int(UnknownThrow) << 0 << unexpectedText() << TMsgDlgButtons{mbOK, mbAbort};
    }
    void showErrorButtonsAndText() {
        QFETCH(int, kind);
        QFETCH(int, helpContext);
        QFETCH(QString, text);
        QFETCH(TMsgDlgButtons, buttons);
        TScriptedDialogs dialogs;
        // The answer has to be queued first, because ShowError asks its question and waits for the
        // reply within the call.
        dialogs.ExpectMessage(mrOk);
        QXUtils::ObjError().ShowError(nullptr, makeError(kind, helpContext));
        QCOMPARE(dialogs.Messages().size(), 1);
        const TMessageRequest request = dialogs.Messages().constFirst();
        QCOMPARE(request.Msg, text);
        QCOMPARE(request.DlgType, mtError);
        QVERIFY(request.Buttons == buttons);
        QCOMPARE(request.HelpCtx, helpContext);
        // OK stays the default button even where Abort is offered, so pressing Enter does not end
        // the program.
        QCOMPARE(request.DefaultButton, mbOK);
        QCOMPARE(m_terminated, 0);
    }

    void onlyAbortEndsTheProgram_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("terminated");
        QTest::newRow("OK") << int(mrOk) << 0;
        // Closing the dialog gives mrCancel although it has no Cancel button; this must count as
        // OK and not as Abort.
        QTest::newRow("Esc or the close box") << int(mrCancel) << 0;
        QTest::newRow("Abort") << int(mrAbort) << 1;
    }
    void onlyAbortEndsTheProgram() {
        QFETCH(int, answer);
        QFETCH(int, terminated);
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(answer, unexpectedText());
        QXUtils::ObjError().ShowError(nullptr, makeError(StandardError, 0));
        QCOMPARE(m_terminated, terminated);
    }

    void helpShowsTheContextsPage() {
        QTemporaryDir dir;
        const QString page = dir.filePath(QStringLiteral("ENG/events-history.md"));
        // QFile::open does not create missing folders, so ENG is made first. The page itself may
        // stay empty, since only its name is checked.
        QVERIFY(QDir().mkpath(QFileInfo(page).path()));
        QFile(page).open(QIODevice::WriteOnly);
        Helplens::SetHelpFile(dir.filePath(QStringLiteral("ENG/Help.md")));
        Helplens::SetContextHook(QXHelpContexts::HelpPageForContext);
        // The process id in the name keeps two test runs at the same time from reaching each
        // other's viewer.
        Helplens::SetServerName(
            QStringLiteral("courtlog-qxutils-test-%1").arg(QCoreApplication::applicationPid()));
        // The viewer has to listen before the error is shown, because the help request is sent
        // while ShowError runs.
        FakeViewer viewer(Helplens::ServerName(), true);
        QVERIFY(viewer.listening());
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrHelp);
        QXUtils::ObjError().ShowError(nullptr, makeError(OwnError, 9400));
        const HelplensRecord::THelplensRecord record = viewer.received();
        // The hook turns context 9400 into a page name. The record carries that name without its
        // folder, together with the context number.
        QCOMPARE(record.FileName, QStringLiteral("events-history.md"));
        QCOMPARE(record.Context, 9400);
        QCOMPARE(m_terminated, 0);
    }

    void helpThatCannotBeShownIsSaid() {
        // no help file: the scout is told, and nothing escapes the handler
        Helplens::SetHelpFile(QString());
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrHelp, QStringLiteral("The team file is damaged"));
        dialogs.ExpectMessage(mrOk);
        QXUtils::ObjError().ShowError(nullptr, makeError(OwnError, 9400));
        // The second message offers OK alone, without Help, so a failing help cannot lead from one
        // message to the next. Its text must differ from the first, as it reports the help problem
        // and not the damaged file.
        QCOMPARE(dialogs.Messages().constLast().Buttons, TMsgDlgButtons{mbOK});
        QVERIFY(dialogs.Messages().constLast().Msg != QStringLiteral("The team file is damaged"));
    }

    void reportedErrorsReachTheHandler() {
        QXUtils::InstallErrorHandler();
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrOk, QStringLiteral("The team file is damaged"));
        // Only one answer is queued: the first report uses it, and the EAbort that follows must
        // ask for none.
        NVErrorReporter::Report(makeError(OwnError, 0));
        // the silent abort stays silent
        NVErrorReporter::Report(std::make_exception_ptr(EAbort(QStringLiteral("stop"))));
        QVERIFY(dialogs.VerifyDone());
        // The handler is shared by the whole process, so it is removed for the tests that come
        // after.
        NVErrorReporter::SetHandler(nullptr);
    }

    // --- pure helpers ---------------------------------------------------------------------------

    void outputFileName_data() {
        // The result lies in the game's folder and is named after the template, an underscore and
        // the game, with the extension given without its dot.
        QTest::addColumn<QString>("game");
        QTest::addColumn<QString>("templateFile");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QString>("expected");
        // The folder C:/G comes from the game, and D:\T is dropped. Backslashes have to be turned
        // into slashes before the path is split, because on Linux a backslash is an ordinary
        // character in a file name.
        QTest::newRow("stored with backslashes") << "C:\\G\\Final.qxgame"
                                                 << "D:\\T\\Report.ott"
                                                 << "odt"
                                                 << "C:/G/Report_Final.odt";
        QTest::newRow("installed paths") << "/home/scout/Courtlog/Final.qxgame"
                                         << "/opt/courtlog/Templates/ITA/Team.xsl"
                                         << "html"
                                         << "/home/scout/Courtlog/Team_Final.html";
        QTest::newRow("dots in the names keep all but the last extension") << "/g/Final.2024.qxgame"
                                                                           << "/t/Box.score.fo"
                                                                           << "pdf"
                                                                           << "/g/Box.score_Final.2024.pdf";
        QTest::newRow("game without extension") << "/g/Final"
                                                << "/t/Report.ott"
                                                << "odt"
                                                << "/g/Report_Final.odt";
    }
    void outputFileName() {
        QFETCH(QString, game);
        QFETCH(QString, templateFile);
        QFETCH(QString, extension);
        QFETCH(QString, expected);
        QCOMPARE(QXUtils::GetOutputFileName(game, templateFile, extension), expected);
    }

    void scalePointToRect_data() {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<QRect>("source");
        QTest::addColumn<QRect>("target");
        QTest::addColumn<QPoint>("expected");
        // Each axis has its own factor: 5000 * 400 / 10000 is 200 across, and 5000 * 300 / 10000
        // is 150 down.
        QTest::newRow("court to picture")
            << QPoint(5000, 5000) << QRect(0, 0, 10000, 10000) << QRect(0, 0, 400, 300) << QPoint(200, 150);
        QTest::newRow("picture to court")
            << QPoint(200, 150) << QRect(0, 0, 400, 300) << QRect(0, 0, 10000, 10000) << QPoint(5000, 5000);
        // 1 * 1 / 2 is 0.5 and goes to 0, while 3 * 1 / 2 is 1.5 and goes to 2. Rounding halves up
        // would give 1 for the first.
        QTest::newRow("halves to even")
            << QPoint(1, 3) << QRect(0, 0, 2, 2) << QRect(0, 0, 1, 1) << QPoint(0, 2);
        // The point is scaled first and the source's corner added afterwards: 10 * 20 / 10 is 20,
        // plus 5 gives 25 and plus 7 gives 27.
        QTest::newRow("moved by the source's corner")
            << QPoint(10, 10) << QRect(5, 7, 10, 10) << QRect(0, 0, 20, 20) << QPoint(25, 27);
        QTest::newRow("empty source, no division by zero")
            << QPoint(300, 200) << QRect(0, 0, 0, 0) << QRect(0, 0, 400, 300) << QPoint(0, 0);
    }
    void scalePointToRect() {
        QFETCH(QPoint, point);
        QFETCH(QRect, source);
        QFETCH(QRect, target);
        QFETCH(QPoint, expected);
        QCOMPARE(QXUtils::ScalePointToRect(point, source, target), expected);
    }

    void monitorDensity_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<double>("ppi");
        QTest::addColumn<double>("dpiScale");
        QTest::addColumn<double>("widthScale");
        QTest::addColumn<double>("density");
        // DPIScale is the density over 96, WidthScale the width over 1920, and Density the second
        // divided by the first. For 1920 pixels at 144 this gives 1.5, 1.0 and 1 / 1.5. An unknown
        // figure, passed as 0, leaves its own scale at 1.0.
        QTest::newRow("reference monitor") << 1920 << 96.0 << 1.0 << 1.0 << 1.0;
        QTest::newRow("narrow monitor") << 1366 << 96.0 << 1.0 << 1366 / 1920.0 << 1366 / 1920.0;
        QTest::newRow("dense 4K monitor") << 3840 << 192.0 << 2.0 << 2.0 << 1.0;
        QTest::newRow("dense narrow monitor") << 1920 << 144.0 << 1.5 << 1.0 << 1 / 1.5;
        QTest::newRow("no density known") << 1920 << 0.0 << 1.0 << 1.0 << 1.0;
        QTest::newRow("no width known") << 0 << 192.0 << 2.0 << 1.0 << 0.5;
    }
    void monitorDensity() {
        QFETCH(int, width);
        QFETCH(double, ppi);
        QFETCH(double, dpiScale);
        QFETCH(double, widthScale);
        QFETCH(double, density);
        const QXUtils::TMonitorDensity figures = QXUtils::ComputeMonitorDensity(width, ppi);
        QCOMPARE(figures.DPIScale, dpiScale);
        QCOMPARE(figures.WidthScale, widthScale);
        QCOMPARE(figures.Density, density);
    }

    void centerControls_data() {
        QTest::addColumn<bool>("visibleOnly");
        QTest::addColumn<QList<QPoint>>("expected");
        // a 300 x 100 panel, margin 10, three 40 x 20 buttons, the middle one hidden
        QTest::newRow("all controls: three columns of 93")
            << false << QList<QPoint>{{36, 40}, {129, 40}, {222, 40}};
        // The margins leave 280 pixels, so two columns of 140. The first button starts at 10 +
        // (140 - 40) / 2 = 60 and the other 140 further on, at 200. The hidden one takes no column
        // and keeps its place at 0, 0. Vertically, (100 - 20) / 2 gives 40.
        QTest::newRow("visible controls: two columns of 140")
            << true << QList<QPoint>{{60, 40}, {0, 0}, {200, 40}};
    }
    void centerControls() {
        QFETCH(bool, visibleOnly);
        QFETCH(QList<QPoint>, expected);
        QWidget panel;
        panel.resize(300, 100);
        QList<QWidget*> buttons;
        for (int i = 0; i < 3; ++i) {
            buttons << new QWidget(&panel);
            buttons.last()->setGeometry(0, 0, 40, 20);
        }
        // The panel is never shown, so isVisible() is false for all three buttons; only this
        // explicit hide() sets the middle one apart.
        buttons[1]->hide();
        if (visibleOnly)
            QXUtils::CenterVisibleControlsInPanel(&panel, 10);
        else
            QXUtils::CenterControlsInPanel(&panel, 10);
        for (int i = 0; i < 3; ++i)
            QCOMPARE(buttons[i]->pos(), expected[i]);
        // an empty panel is left alone
        QWidget empty;
        // The call only has to return: with no controls there are no columns to divide the width
        // by.
        QXUtils::CenterControlsInPanel(&empty, 10);
    }

    void iconColorsFollowTheStyle_data() {
        QTest::addColumn<QString>("style");
        QTest::addColumn<TColor>("font");
        QTest::addColumn<TColor>("mask");
        // For this style the list keeps the symbolic system colours, whereas the last row expects
        // them already resolved to real ones. The style is passed by name only and is not applied
        // to the application.
        QTest::newRow("Windows, any case") << "wINDOWS" << clHighlightText << clHighlight;
        QTest::newRow("Windows10") << "Windows10" << RGB(0, 120, 215) << RGB(203, 204, 204);
        QTest::newRow("any other style") << "Charcoal Ember" << FontPictoUtils::ResolvedColor(clBtnText)
                                         << FontPictoUtils::ResolvedColor(clBtnFace);
    }
    void iconColorsFollowTheStyle() {
        QFETCH(QString, style);
        QFETCH(TColor, font);
        QFETCH(TColor, mask);
        TFontPictoList list;
        QXUtils::ApplyIconColors(list, style);
        QCOMPARE(list.FontColor(), font);
        QCOMPARE(list.MaskColor(), mask);
    }

    void titleAndFrameFonts() {
        QWidget form;
        QFont formFont = form.font();
        formFont.setPixelSize(20);
        form.setFont(formFont);
        // The form owns the frame and the frame owns the label, so both are deleted with the form.
        // The nesting also matters for the fonts, which a label without its own takes from its
        // parent.
        auto* frame = new QWidget(&form);
        auto* title = new QLabel(QStringLiteral("Home"), frame);
        CourtlogLib::StyleTitleText(title);
        QVERIFY(title->font().bold());
        QCOMPARE(title->font().pixelSize(), 26);
        QCOMPARE(title->palette().color(title->backgroundRole()), CourtlogLib::GetHighlightColor());
        QVERIFY(title->autoFillBackground());

        // the labels give up their own fonts for the frame's, which scales
        QCOMPARE(QXUtils::ScaleFrameFont(frame, true, 0.5), 10);
        QCOMPARE(title->font().pixelSize(), 10);
        QVERIFY(!title->font().bold());
        // The call returns the new pixel size. With the flag off, a factor of 2.0 gives 60, not
        // the 40 of simply doubling the form's 20.
        QCOMPARE(QXUtils::ScaleFrameFont(frame, false, 2.0), 60);
        QCOMPARE(title->font().pixelSize(), 60);
        // Only the frame and what lies in it are scaled; the form's own font stays as it was.
        QCOMPARE(form.font().pixelSize(), 20);
    }
};

// Widgets can only be created once a QApplication exists, which this macro provides before the
// tests run.
QTEST_MAIN(TestQXUtils)
#include "tst_QXUtils.moc"
