// The game set-up dialog's flow: a game entered page by page with the guided page changes, the pages
// refused while a record is edited, the checks before play word for word, what each page takes and
// refuses as the scout types, and the close question (the team and rules documents:
// tst_FInputDocuments).
#include "app/setup/FInput.h"
#include "app/setup/FInputPages.h"
#include "app/main/CourtlogStartup.h"

#include "CaptionRoom.h"
#include "InputFixture.h"
#include "PanelFixture.h"
#include "common/ErrorRecorder.h"
#include "common/OffscreenScreen.h"
#include "common/PinnedSettings.h"
#include "common/ScriptedDialogs.h"
#include "common/ShippedUnits.h"
#include "platform/ConvertErrorOf.h"
#include "controls/base/NVXActions.h"
#include "controls/base/NVXModalResult.h"
#include "controls/style/StyleServices.h"
#include "controls/edits/NVXBoundLabel.h"
#include "controls/edits/NVXColorBox.h"
#include "core/NVGraphicUtils.h"
#include "databinding/controls/NVXLayoutControls.h"
#include "databinding/grid/NVXDBGrid.h"
#include "core/NVLibMessages.h"
#include "core/NVMultiLanguage.h"
#include "model/QXConsts.h"
#include "platform/DateTime.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>

#include <algorithm>
#include <functional>

Q_DECLARE_METATYPE(std::function<void(TQXGame*)>)

using namespace InputFixture;
using namespace ModelFixture;

namespace {

// The English texts of the checks, as the scout reads them.
const QString kTeamsDiffer = QStringLiteral("Error in game data non compatibiles\r\n");

} // namespace

class TestFInput : public InputFixture::InputTest {
    Q_OBJECT

private slots:
    void init() { makeFolder(); }
    void cleanup() { closeDialog(); }

    // From an empty game to one ready to play, page by page: each Confirm moves on to the page that
    // still needs data, and Save ends the dialog with OK.
    void aNewGameIsEnteredPageByPage() {
        game = Make<TQXGame>();
        game->SetDoubleTeam(true);
        open(game);
        PanelFixture::Render(dialog.get(), QStringLiteral("input-new-game"));
        QCOMPARE(dialog->CurrentContext(), cxGame);
        QCOMPARE(data().exPartita->State(), dsEdit);
        QVERIFY(dialog->btnPost->isDefault());
        QVERIFY(!dialog->acConferma->isEnabled());

        TDataSet* gameData = data().exPartita;
        set(gameData, "Season", QStringLiteral("2026/27"));
        set(gameData, "Competition", QStringLiteral("League"));
        set(gameData, "Turn", QStringLiteral("1"));
        set(gameData, "Place", QStringLiteral("Home"));
        gameData->FieldByName(QStringLiteral("Date_Time"))
            ->SetAsDateTime(DateTime::EncodeDateTime(2026, 12, 13, 18, 30, 0, 0));
        set(gameData, "Num_Players_Available", 5);
        dialog->acDataSetPost->trigger();
        QCOMPARE(game->Season(), QStringLiteral("2026/27"));
        QCOMPARE(dialog->CurrentContext(), cxOwnTeam);
        QVERIFY(dialog->btnConferma->isDefault());

        data().exSquadra->Edit();
        set(data().exSquadra, "Description", QStringLiteral("Lions"));
        set(data().exSquadra, "Lable", QStringLiteral("LIO"));
        set(data().exSquadra, "Jersey_Color", 1);
        dialog->acDataSetPost->trigger();
        QCOMPARE(dialog->CurrentContext(), cxOwnPlayers);

        for (int number = 4; number < 8; ++number)
            enterPlayer(number);
        QCOMPARE(dialog->CurrentContext(), cxOwnPlayers);
        enterPlayer(8);
        QCOMPARE(game->Team()->PlayersCount(), 5);
        QCOMPARE(dialog->CurrentContext(), cxOpponent);

        data().exOpponents->Edit();
        set(data().exOpponents, "Description", QStringLiteral("Tigers"));
        set(data().exOpponents, "Lable", QStringLiteral("TIG"));
        set(data().exOpponents, "Jersey_Color", 2);
        dialog->acDataSetPost->trigger();
        if (game->Scoring_Rules()->Description().isEmpty()) {
            QCOMPARE(dialog->CurrentContext(), cxOppPlayers);
        } else {
            QCOMPARE(dialog->CurrentContext(), cxOpponent);
            QVERIFY(dialog->SelectContext(cxOppPlayers));
        }
        // the roster now shows the opponents' players
        QCOMPARE(data().exPlayers->RecordCount(), 0);
        for (int number = 10; number < 15; ++number)
            enterPlayer(number);
        QCOMPARE(game->Opponents()->PlayersCount(), 5);
        QCOMPARE(game->Team()->PlayersCount(), 5);

        TScriptedDialogs dialogs;
        dialog->acConferma->trigger();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(dialog->result(), int(mrOk));
        QVERIFY(!dialog->isVisible());
    }

    // While a record is edited the page stays, whichever way the scout asks; after Discard it changes.
    void pagesStayWhileARecordIsEdited_data() {
        QTest::addColumn<bool>("fromMenu");
        QTest::newRow("side bar") << false;
        QTest::newRow("view menu") << true;
    }
    void pagesStayWhileARecordIsEdited() {
        QFETCH(bool, fromMenu);
        game = completeGame();
        open(game);
        QVERIFY(dialog->SelectContext(cxOwnPlayers));
        dialog->acDataSetEdit->trigger();
        QCOMPARE(data().exPlayers->State(), dsEdit);
        QVERIFY(dialog->IsEditing());
        const auto askFor = [&](TContext context) {
            if (fromMenu)
                dialog->ViewEntry(context)->trigger();
            else
                QTest::mouseClick(dialog->SideButton(context), Qt::LeftButton);
        };
        askFor(cxGame);
        QCOMPARE(dialog->CurrentContext(), cxOwnPlayers);
        QVERIFY(dialog->SideButton(cxOwnPlayers)->isChecked());
        QVERIFY(!dialog->SideButton(cxGame)->isChecked());
        QVERIFY(dialog->ViewEntry(cxOwnPlayers)->isChecked());
        QVERIFY(!dialog->ViewEntry(cxGame)->isChecked());
        QVERIFY(!dialog->acConferma->isEnabled());
        QVERIFY(dialog->btnPost->isDefault());

        dialog->acDataSetCancel->trigger();
        QCOMPARE(data().exPlayers->State(), dsBrowse);
        askFor(cxGame);
        QCOMPARE(dialog->CurrentContext(), cxGame);
        QVERIFY(dialog->SideButton(cxGame)->isChecked());
        QCOMPARE(dialog->HelpKeyword(), QStringLiteral("edit-game-general-info"));
    }

    // The players pages share one roster exposer: it follows the side of the page shown.
    void theRosterFollowsThePage() {
        game = completeGame();
        game->Opponents()->RemovePlayer(game->Opponents()->Players(4));
        open(game);
        const struct {
            TContext page;
            TQXTeam* side;
            const char* help;
        } pages[] = {{cxOwnPlayers, game->Team(), "edit-game-roster"},
                     {cxOppPlayers, game->Opponents(), "edit-game-roster"},
                     {cxOpponent, game->Opponents(), "edit-game-roster"},
                     {cxScoring, game->Opponents(), "edit-game-scoring-rules"},
                     {cxOwnTeam, game->Team(), "edit-game-roster"}};
        for (const auto& page : pages) {
            QVERIFY2(dialog->SelectContext(page.page), qPrintable(QString::number(page.page)));
            QCOMPARE(data().exPlayers->RecordCount(), page.side->PlayersCount());
            QCOMPARE(data().exPlayers->CurrentObject(), static_cast<TObject*>(page.side->Players(0)));
            QCOMPARE(dialog->HelpKeyword(), QString::fromLatin1(page.help));
            for (const QSize size : {QSize(1024, 700), QSize(1400, 900)}) {
                dialog->resize(size);
                PanelFixture::Render(dialog.get(),
                                     QStringLiteral("input-page%1-%2").arg(page.page).arg(size.width()));
            }
        }
    }

    // A player's statistics come from the events of the game: in the roster the scout types over no
    // counter, also once the game has ended, and the player, his evaluation and the events stay as
    // they were recorded. The rest of the player is still edited.
    void countersAreNeverTypedOver() {
        game = completeGame();
        EngineFixture::LineUp(game.get(), game->Team(), 5);
        EngineFixture::LineUp(game.get(), game->Opponents(), 5);
        game->ClockTick(0);
        TQXPlayer* recorded = game->Team()->Players(0);
        for (const QString& code : MScoring::StatisticCodes())
            EngineFixture::Record(recorded, code);
        QXEventi::CreaEventoPartitaCambiaStatus(spTerminata, game->GetCurrentQuarter());
        const int score = recorded->Score();
        const int events = game->EventsCount();
        open(game);
        // the boxes write what was typed when the focus leaves them, as in a window the scout works in
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        QVERIFY(dialog->SelectContext(cxOwnPlayers));
        QCOMPARE(data().exPlayers->CurrentObject(), static_cast<TObject*>(recorded));
        dialog->acDataSetEdit->trigger();
        QVERIFY(dialog->IsEditing());

        auto* details = dialog->findChild<TNVXDBMultiEdit*>(QStringLiteral("mePlayers"));
        QVERIFY(details);
        QStringList typedOver;
        for (const QString& code : MScoring::StatisticCodes()) {
            auto* control = qobject_cast<QLineEdit*>(details->GetEditControlByFieldName(code));
            if (!control) continue;
            typedOver << code;
            typeOver(control, QStringLiteral("7"));
        }
        // the details show the assists: the box the scout typed over
        QCOMPARE(typedOver, QStringList{"OK_AST"});
        typeOver(
            qobject_cast<QLineEdit*>(details->GetEditControlByFieldName(QStringLiteral("PlayerNickname"))),
            QStringLiteral("Ace"));
        QTest::mouseClick(dialog->btnPost, Qt::LeftButton);
        QVERIFY(!dialog->IsEditing());

        QCOMPARE(recorded->PlayerNickname(), QStringLiteral("Ace"));
        for (const QString& code : MScoring::StatisticCodes())
            QVERIFY2(recorded->Counter(code) == 1, qPrintable(code));
        QCOMPARE(recorded->Score(), score);
        QCOMPARE(game->EventsCount(), events);
        QCOMPARE(data().exPlayers->FieldByName(QStringLiteral("OK_AST"))->AsInteger(), 1);
        // the counters the details leave out are closed as well, for any control bound to them
        for (const QString& code : MScoring::StatisticCodes())
            QVERIFY2(data().exPlayers->FieldByName(code)->ReadOnly(), qPrintable(code));
        QVERIFY(details->GetEditControlByFieldName(QStringLiteral("OK_AST"))->property("ReadOnly").toBool());
    }

    // Save checks the game before play: the page that shows the problem comes up, the check's text is
    // raised word for word and the dialog stays open.
    void saveShowsThePageOfTheFailedCheck_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("message");
        QTest::newRow("same names") << "same names" << int(cxOpponent)
                                    << kTeamsDiffer + "The names of the two teams must be different!";
        QTest::newRow("same jerseys")
            << "same jerseys" << int(cxOpponent)
            << kTeamsDiffer + "The colors of the jerseys of the two teams must be different!";
        QTest::newRow("own label") << "own label" << int(cxOwnTeam) << "Error in own team data:\r\n";
        QTest::newRow("same code") << "same code" << int(cxOppPlayers) << "Error in players data:\r\n";
    }
    void saveShowsThePageOfTheFailedCheck() {
        QFETCH(QString, change);
        QFETCH(int, page);
        QFETCH(QString, message);
        game = completeGame();
        if (change == "same names") game->Opponents()->SetDescription(QStringLiteral("Lions"));
        if (change == "same jerseys") game->Team()->SetJersey_Color(2);
        if (change == "own label") game->Team()->SetLable(QString());
        if (change == "same code") game->Opponents()->Players(1)->SetId(QStringLiteral("1"));
        open(game);
        TErrorRecorder errors;
        dialog->acConferma->trigger();
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY2(errors.Messages().first().trimmed().startsWith(message.trimmed()),
                 qPrintable(errors.Messages().first()));
        QCOMPARE(int(dialog->CurrentContext()), page);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(mrNone));
    }

    // Every warning the check finds is in the one question the scout answers, each roster's in the
    // order of the pages, a single one word for word. "No" shows the page of the first warning, with the
    // first of two players sharing a number current (in the grid too) when that warning is theirs, and
    // the dialog stays open; "Yes" saves. A game of one team leaves the opponents' roster unchecked.
    void everyWarningIsInOneQuestion_data() {
        using Setup = std::function<void(TQXGame*)>;
        QTest::addColumn<bool>("doubleTeam");
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<QString>("question");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("current");
        const auto sameNumber = [](TQXTeam* team, int first, int second) {
            team->Players(second)->SetNumber(team->Players(first)->Number());
        };
        // the next player of the roster: the sixth of the opponents is "Opp Player 6"
        const auto addPlayer = [](TQXTeam* team, const QString& name, int number) {
            const QString code = QString::number(team->PlayersCount() + 1);
            AddPlayer(team, code, name, "Player " + code)->SetNumber(number);
        };
        const QString heading = QStringLiteral("Error in players data:\r\n");
        const QString ownSame =
            heading + "Players \"Own Player 2\" and \"Own Player 5\" have the same number (5)\r\n";
        const QString oppSame =
            heading + "Players \"Opp Player 1\" and \"Opp Player 6\" have the same number (10)\r\n";
        const QString ownShort = QStringLiteral(
            "The team \"Lions\" has 5 players, fewer than the 6 set in \"N° of substitutes\".");
        const QString oppShort = QStringLiteral(
            "The team \"Tigers\" has 5 players, fewer than the 6 set in \"N° of substitutes\".");
        const QString goOn = QStringLiteral(" Go on?");
        QTest::newRow("same number only") << true << Setup([=](TQXGame* g) { sameNumber(g->Team(), 1, 4); })
                                          << ownSame + goOn << int(cxOwnPlayers) << "Own Player 2";
        QTest::newRow("same number only, opponents")
            << true << Setup([=](TQXGame* g) { sameNumber(g->Opponents(), 1, 4); })
            << heading + "Players \"Opp Player 2\" and \"Opp Player 5\" have the same number (11)\r\n" + goOn
            << int(cxOppPlayers) << "Opp Player 2";
        QTest::newRow("roster size only") << true << Setup([=](TQXGame* g) {
            g->SetNum_Players_Available(6);
            addPlayer(g->Opponents(), "Opp", 20);
        }) << ownShort + goOn << int(cxOwnPlayers)
                                          << "";
        QTest::newRow("both in one team")
            << true << Setup([=](TQXGame* g) { addPlayer(g->Opponents(), "Opp", 10); })
            << oppSame + "The team \"Tigers\" has 6 players, more than the 5 set in \"N° of substitutes\"." +
                   goOn
            << int(cxOppPlayers) << "Opp Player 1";
        // the case a scout met: the roster size of the opponents hid the own team's shared number
        const Setup ownSameOppShort = [=](TQXGame* g) {
            sameNumber(g->Team(), 1, 4);
            g->SetNum_Players_Available(6);
            addPlayer(g->Team(), "Own", 20);
        };
        QTest::newRow("same number in one team, size in the other")
            << true << ownSameOppShort << ownSame + oppShort + goOn << int(cxOwnPlayers) << "Own Player 2";
        const Setup ownShortOppSame = [=](TQXGame* g) {
            g->SetNum_Players_Available(6);
            addPlayer(g->Opponents(), "Opp", 10);
        };
        QTest::newRow("size in one team, same number in the other")
            << true << ownShortOppSame << ownShort + "\r\n" + oppSame + goOn << int(cxOwnPlayers) << "";
        QTest::newRow("one team: same number, opponents short")
            << false << ownSameOppShort << ownSame + goOn << int(cxOwnPlayers) << "Own Player 2";
        QTest::newRow("one team: short, opponents share a number")
            << false << ownShortOppSame << ownShort + goOn << int(cxOwnPlayers) << "";
    }
    void everyWarningIsInOneQuestion() {
        using Setup = std::function<void(TQXGame*)>;
        QFETCH(bool, doubleTeam);
        QFETCH(Setup, setup);
        QFETCH(QString, question);
        QFETCH(int, page);
        QFETCH(QString, current);
        game = completeGame();
        game->SetDoubleTeam(doubleTeam);
        setup(game.get());
        open(game);
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(mrNo).ExpectMessage(mrYes);

        dialog->acConferma->trigger();
        QCOMPARE(dialogs.Messages().size(), 1);
        QCOMPARE(dialogs.Messages().first().Msg, question);
        QCOMPARE(dialogs.Messages().first().DlgType, mtWarning);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->result(), int(mrNone));
        QCOMPARE(int(dialog->CurrentContext()), page);
        if (!current.isEmpty()) {
            QCOMPARE(static_cast<TQXPlayer*>(data().exPlayers->CurrentObject())->Description(), current);
            QApplication::processEvents();
            auto* grid = dialog->findChild<TNVXDbGrid*>(page == cxOppPlayers ? "grOppPlayers" : "grPlayers");
            QVERIFY(grid && grid->isVisible());
            const int name = grid->ColumnIndexByFieldName(QStringLiteral("Description"));
            QCOMPARE(grid->model()->index(grid->CurrentRow(), name).data().toString(), current);
        }

        dialog->acConferma->trigger();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(dialogs.Messages().last().Msg, question);
        QCOMPARE(dialog->result(), int(mrOk));
        QVERIFY(!dialog->isVisible());
    }

    // The roster-size warning names the roster size as its field's caption reads on the game page, in
    // every language, so the scout finds what to mend.
    void theRosterSizeWarningNamesItsFieldAsItReads_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"ENG", "ITA", "DEU", "ESP", "FRA", "PTG"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void theRosterSizeWarningNamesItsFieldAsItReads() {
        QFETCH(QString, code);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        // a roster short of the size, then one beyond it
        for (const int size : {6, 4}) {
            game = completeGame();
            game->SetNum_Players(3);
            game->SetNum_Players_Available(size);
            open(game);
            auto* specifics = dialog->findChild<TNVXDBMultiEdit*>(QStringLiteral("meGameSpecifics"));
            QVERIFY(specifics);
            auto* owner = dynamic_cast<TNVXBoundLabelOwner*>(
                specifics->GetEditControlByFieldName(QStringLiteral("Num_Players_Available")));
            QVERIFY(owner && owner->BoundLabel());
            const QString caption = owner->BoundLabel()->text();
            QVERIFY(!caption.isEmpty());
            TScriptedDialogs dialogs;
            dialogs.ExpectMessage(mrNo);
            dialog->acConferma->trigger();
            QVERIFY(dialogs.VerifyDone());
            const QString warning = dialogs.Messages().first().Msg;
            QVERIFY2(warning.contains(u'"' + caption + u'"'),
                     qPrintable(caption + QStringLiteral(" / ") + warning));
            QVERIFY2(warning.contains(QString::number(size)), qPrintable(warning));
            dialog.reset();
        }
    }

    // A jersey of the colour around it (white, or the panel's own colour) still shows in the team
    // page's preview: a grey outline runs along its edge, well apart from the jersey and from what is
    // around it.
    void aJerseyOfTheColourAroundItShowsItsOutline_data() {
        QTest::addColumn<int>("jersey");
        QTest::newRow("white") << int(clWhite);
        QTest::newRow("the panel's colour") << int(clBtnFace);
    }
    void aJerseyOfTheColourAroundItShowsItsOutline() {
        QFETCH(int, jersey);
        game = completeGame();
        game->Team()->SetJersey_Color(jersey);
        game->Team()->SetNumber_Color(int(clBlack));
        open(game);
        QVERIFY(dialog->SelectContext(cxOwnTeam));
        QApplication::processEvents();
        QWidget* preview = dialog->findChild<QWidget*>(QStringLiteral("fmMaglia"));
        QVERIFY(preview && preview->isVisible());
        const QImage image = preview->grab().toImage();
        PanelFixture::Render(preview, QStringLiteral("Maglia-") + QLatin1String(QTest::currentDataTag()));
        const int w = image.width();
        const int h = image.height();
        const auto at = [&](int x, int y) { return QColor(image.pixel(x, y)); };
        const auto apart = [](const QColor& a, const QColor& b) {
            return qAbs(a.lightness() - b.lightness()) >= 64;
        };
        const QColor around = at(w / 2, 1); // in the neck's cut-out
        const QColor shirt = at(8, h / 2);
        QVERIFY(!apart(shirt, around));
        // the left, right and bottom edges and a shoulder's top
        for (const QPoint edge :
             {QPoint(0, h / 2), QPoint(w - 1, h / 2), QPoint(w / 2, h - 1), QPoint(w / 4, 0)}) {
            const QColor line = at(edge.x(), edge.y());
            QVERIFY2(apart(line, around) && apart(line, shirt),
                     qPrintable(QStringLiteral("%1,%2 is %3 beside %4")
                                    .arg(edge.x())
                                    .arg(edge.y())
                                    .arg(line.name(), around.name())));
        }
    }

    // In every style the scout may choose, the required and the read-only fields of every page write
    // their text in a colour that reads on their own background (4.5:1), as the program styles them.
    void requiredAndReadOnlyFieldsReadInEveryStyle_data() {
        QTest::addColumn<QString>("style");
        for (const QString& name : TStyleServices::Instance().StyleNames())
            QTest::newRow(qPrintable(name)) << name;
    }
    void requiredAndReadOnlyFieldsReadInEveryStyle() {
        QFETCH(QString, style);
        TStyleServices::Instance().SetActiveStyle(style);
        const auto system =
            qScopeGuard([] { TStyleServices::Instance().SetActiveStyle(StyleCatalogue::SystemStyleName()); });
        game = completeGame();
        open(game);
        QStringList unreadable;
        int required = 0;
        int readOnly = 0;
        for (const TContext page : {cxGame, cxOwnTeam, cxOwnPlayers, cxOpponent, cxOppPlayers, cxScoring}) {
            QVERIFY(dialog->SelectContext(page));
            QApplication::processEvents();
            for (const TNVXDBMultiEdit* edit : dialog->findChildren<TNVXDBMultiEdit*>()) {
                if (!edit->isVisible()) continue;
                for (QWidget* control : edit->ControlList()) {
                    const TField* field = control && control->isVisible() ? edit->FieldOf(control) : nullptr;
                    const bool fixed = control && control->property("ReadOnly").toBool();
                    if (!field || (!fixed && !field->Required())) continue;
                    // the widget that writes the field's text (a list that cannot be typed in has none)
                    QWidget* writer = qobject_cast<QLineEdit*>(control) || qobject_cast<QTextEdit*>(control)
                                          ? control
                                          : control->findChild<QLineEdit*>();
                    if (!writer) continue;
                    ++(fixed ? readOnly : required);
                    const QPalette palette = writer->palette();
                    const double contrast =
                        StyleServices::ContrastRatio(palette.color(QPalette::Active, QPalette::Text),
                                                     palette.color(QPalette::Active, QPalette::Base));
                    if (contrast < 4.5)
                        unreadable << QStringLiteral("page %1 %2: %3:1")
                                          .arg(page)
                                          .arg(field->FieldName())
                                          .arg(contrast);
                }
            }
        }
        QVERIFY(required > 0);
        QVERIFY(readOnly > 0);
        QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral("; "))));
    }

    // The sample's teams wear shades of their own, which the colour lists do not offer: each team page
    // shows its team's shade as an entry of its own, with its swatch, and keeps it until the scout picks
    // another; Discard brings it back.
    void aTeamsOwnShadeIsShownAndKept_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("shown");
        QTest::newRow("own team") << int(cxOwnTeam) << "cbJerseyColor"
                                  << "#9C4E1F";
        QTest::newRow("opponents") << int(cxOpponent) << "cbOppJerseyColor"
                                   << "#1E26B3";
    }
    void aTeamsOwnShadeIsShownAndKept() {
        QFETCH(int, page);
        QFETCH(QString, box);
        QFETCH(QString, shown);
        game = TQXGame::OpenDocument(QDir::cleanPath(
            QStringLiteral(COURTLOG_TEST_DATA "/../../../data/Setup/Samples/Herons - Foxes.qxgame")));
        TQXTeam* team = page == cxOwnTeam ? game->Team() : game->Opponents();
        const TColor shade = team->Jersey_Color();
        open(game);
        QVERIFY(dialog->SelectContext(TContext(page)));
        auto* colours = dialog->findChild<TNVXColorBox*>(box);
        QVERIFY(colours && colours->isVisible());
        QCOMPARE(colours->currentText(), shown);
        QCOMPARE(colours->Selected(), shade);
        const QSize size = colours->iconSize();
        const QColor swatch = colours->itemIcon(colours->currentIndex())
                                  .pixmap(size)
                                  .toImage()
                                  .pixelColor(size.width() / 2, size.height() / 2);
        QCOMPARE(swatch, NVGraphicUtils::ColorToQColor(shade, colours->palette()));
        auto* list = qobject_cast<QListView*>(colours->view());
        QVERIFY(list && !list->isRowHidden(colours->currentIndex()));
        // shown, not changed
        TDataSet* side = page == cxOwnTeam ? static_cast<TDataSet*>(data().exSquadra) : data().exOpponents;
        QCOMPARE(side->State(), dsBrowse);
        QCOMPARE(team->Jersey_Color(), shade);

        colours->setCurrentIndex(colours->findText(QStringLiteral("Red")));
        QCOMPARE(side->FieldByName(QStringLiteral("Jersey_Color"))->AsInteger(), int(clRed));
        QCOMPARE(colours->findText(shown), -1);
        dialog->acDataSetCancel->trigger();
        QCOMPARE(colours->currentText(), shown);
        QCOMPARE(team->Jersey_Color(), shade);
    }

    // The enabled rules of the commands on each page, before and after the game's start: once the
    // game has started, no roster is loaded into it and no player added or removed.
    void theCommandsFollowThePageAndTheGame_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<bool>("started");
        QTest::addColumn<QString>("enabled");
        QTest::newRow("game") << int(cxGame) << false << "Save Cancel Help";
        QTest::newRow("team") << int(cxOwnTeam) << false << "Save Cancel Open SaveDoc Help";
        QTest::newRow("players") << int(cxOwnPlayers) << false
                                 << "Save Cancel Insert Edit Delete Open SaveDoc Help";
        QTest::newRow("opponents") << int(cxOpponent) << false << "Save Cancel Open SaveDoc Help";
        QTest::newRow("rules") << int(cxScoring) << false << "Save Cancel Open SaveDoc Help";
        QTest::newRow("started team") << int(cxOwnTeam) << true << "Save Cancel SaveDoc Help";
        QTest::newRow("started players") << int(cxOwnPlayers) << true << "Save Cancel Edit SaveDoc Help";
        QTest::newRow("started opp.players") << int(cxOppPlayers) << true << "Save Cancel Edit SaveDoc Help";
        QTest::newRow("started rules") << int(cxScoring) << true << "Save Cancel Open SaveDoc Help";
    }
    void theCommandsFollowThePageAndTheGame() {
        QFETCH(int, page);
        QFETCH(bool, started);
        QFETCH(QString, enabled);
        game = completeGame();
        if (started) {
            EngineFixture::LineUp(game.get(), game->Team(), 5);
            EngineFixture::LineUp(game.get(), game->Opponents(), 5);
            game->ClockTick(0);
            game->SetTimer_active(false);
            QVERIFY(game->IsStarted());
        }
        open(game);
        QVERIFY(dialog->SelectContext(TContext(page)));
        QStringList actual;
        const std::pair<TAction*, const char*> actions[] = {
            {dialog->acConferma, "Save"},         {dialog->acAbbandona, "Cancel"},
            {dialog->acDataSetInsert, "Insert"},  {dialog->acDataSetEdit, "Edit"},
            {dialog->acDataSetDelete, "Delete"},  {dialog->acDataSetPost, "Confirm"},
            {dialog->acDataSetCancel, "Discard"}, {dialog->acLoad, "Open"},
            {dialog->acSave, "SaveDoc"},          {dialog->acHelp, "Help"}};
        for (const auto& [action, name] : actions)
            if (action->isEnabled()) actual << QString::fromLatin1(name);
        QCOMPARE(actual.join(u' '), enabled);
        QCOMPARE(dialog->btnInsert->isVisible(), page == cxOwnPlayers || page == cxOppPlayers);
    }

    // Cancel, Esc and the close box ask before dropping changes; Esc while editing only discards.
    void leavingAsksWhenTheGameChanged_data() {
        QTest::addColumn<QString>("how");
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("cancel unchanged") << "cancel" << false << 0 << true;
        QTest::newRow("cancel yes") << "cancel" << true << int(mrYes) << true;
        QTest::newRow("cancel no") << "cancel" << true << int(mrNo) << false;
        QTest::newRow("esc no") << "esc" << true << int(mrNo) << false;
        QTest::newRow("close box yes") << "close" << true << int(mrYes) << true;
    }
    void leavingAsksWhenTheGameChanged() {
        QFETCH(QString, how);
        QFETCH(bool, changed);
        QFETCH(int, answer);
        QFETCH(bool, closed);
        game = completeGame();
        open(game);
        if (changed) {
            data().exPartita->Edit();
            set(data().exPartita, "Description", QStringLiteral("Derby"));
            if (how == "esc") {
                // the first Esc discards the edit, the dialog stays
                QTest::keyClick(dialog.get(), Qt::Key_Escape);
                QCOMPARE(data().exPartita->State(), dsBrowse);
                QVERIFY(dialog->isVisible());
                data().exPartita->Edit();
                set(data().exPartita, "Description", QStringLiteral("Derby"));
            }
            dialog->acDataSetPost->trigger();
        }
        TScriptedDialogs dialogs;
        if (answer) dialogs.ExpectMessage(answer, QStringLiteral("Cancel changes?"));
        if (how == "cancel")
            dialog->acAbbandona->trigger();
        else if (how == "esc")
            QTest::keyClick(dialog.get(), Qt::Key_Escape);
        else
            dialog->close();
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(dialog->isVisible(), !closed);
        if (closed) QCOMPARE(dialog->result(), int(mrCancel));
    }

    // Discard takes the record's changes back: Cancel then asks only when something else would be lost.
    // The scout types into a page's field (reached by a click), or adds a player, then discards it by
    // the button or by Esc.
    void cancelAsksOnlyWhatDiscardLeft_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("discard");
        QTest::addColumn<bool>("confirmedBefore");
        for (const char* record : {"game", "team", "rules", "player", "new player"})
            for (const char* discard : {"button", "esc"})
                for (const bool before : {false, true})
                    QTest::addRow("%s, %s%s", record, discard, before ? ", a change confirmed before" : "")
                        << record << discard << before;
    }
    void cancelAsksOnlyWhatDiscardLeft() {
        QFETCH(QString, record);
        QFETCH(QString, discard);
        QFETCH(bool, confirmedBefore);
        game = completeGame();
        // room in the roster for one more
        game->SetNum_Players_Available(12);
        const QString stored = game->Opponents()->Coach();
        open(game);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        if (confirmedBefore) {
            QVERIFY(dialog->SelectContext(cxOpponent));
            data().exOpponents->Edit();
            set(data().exOpponents, "Coach", QStringLiteral("Mr Smith"));
            dialog->acDataSetPost->trigger();
            QCOMPARE(data().exOpponents->State(), dsBrowse);
        }
        const struct {
            const char* Record;
            TContext Page;
            const char* Panel;
            const char* Field;
        } records[] = {{"game", cxGame, "meGame", "Place"},
                       {"team", cxOwnTeam, "meTeam", "Coach"},
                       {"rules", cxScoring, "meScoring", "Description"},
                       {"player", cxOwnPlayers, "mePlayers", "PlayerNickname"},
                       {"new player", cxOwnPlayers, nullptr, nullptr}};
        const auto* typed = std::find_if(std::begin(records), std::end(records),
                                         [&](const auto& r) { return record == QLatin1String(r.Record); });
        QVERIFY(typed != std::end(records));
        QVERIFY(dialog->SelectContext(typed->Page));
        TDataSet* dataSet = dialog->PageSource(typed->Page)->DataSet();
        const int players = game->Team()->PlayersCount();
        if (typed->Panel) {
            auto* edit = dialog->findChild<TNVXDBMultiEdit*>(QString::fromLatin1(typed->Panel));
            QVERIFY(edit);
            auto* field =
                qobject_cast<QLineEdit*>(edit->GetEditControlByFieldName(QString::fromLatin1(typed->Field)));
            QVERIFY(field);
            QTest::mouseClick(field, Qt::LeftButton);
            QTest::keyClicks(field, QStringLiteral("Xyz"));
            QCOMPARE(dataSet->State(), dsEdit);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F5);
            QCOMPARE(dataSet->State(), dsInsert);
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("99"));
        }
        // on to the next field: what was typed is in the record
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY(game->IsChanged());
        if (discard == QStringLiteral("button")) {
            QTest::mouseClick(dialog->btnCancelEdit, Qt::LeftButton);
        } else {
            // a field's own Esc takes back what it holds; the next one reaches the dialog
            for (int esc = 0; esc < 2 && dataSet->State() != dsBrowse; ++esc)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        QCOMPARE(dataSet->State(), dsBrowse);
        QVERIFY(dialog->isVisible());
        QCOMPARE(game->Team()->PlayersCount(), players);

        TScriptedDialogs dialogs;
        if (confirmedBefore) dialogs.ExpectMessage(mrNo, QStringLiteral("Cancel changes?"));
        QTest::mouseClick(dialog->btnAbbandona, Qt::LeftButton);
        QVERIFY(dialogs.VerifyDone());
        QCOMPARE(dialog->isVisible(), confirmedBefore);
        if (!confirmedBefore) QCOMPARE(dialog->result(), int(mrCancel));
        QCOMPARE(game->Opponents()->Coach(), confirmedBefore ? QStringLiteral("Mr Smith") : stored);
    }

    // On a screen smaller than the dialog's pages the dialog stays on the screen with its buttons, and
    // each page scrolls to its last field.
    void theDialogFitsASmallScreen() {
        open(completeGame());
        QApplication::processEvents();
        const QRect room = dialog->screen()->availableGeometry();
        QVERIFY2(room.height() < 700, "the test screen is not lower than the dialog's tallest page");
        QVERIFY(dialog->width() <= room.width());
        QVERIFY(dialog->height() <= room.height());
        for (const char* name : {"btnPost", "btnCancelEdit", "btnConferma", "btnAbbandona"}) {
            auto* button = dialog->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY(button);
            const QRect shown(button->mapTo(dialog.get(), QPoint(0, 0)), button->size());
            QVERIFY2(dialog->rect().contains(shown), name);
        }
        auto* scroller = dialog->findChild<QScrollArea*>(QStringLiteral("tsGameScroller"));
        QVERIFY(scroller);
        QVERIFY(scroller->isVisible());
        QVERIFY(scroller->verticalScrollBar()->maximum() > 0);
        auto* quarters = dialog->findChild<QWidget*>(QStringLiteral("grQuarters"));
        QVERIFY(quarters);
        // scrolled to its end, the page shows its last part whole
        scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
        const QRect grid(quarters->mapTo(scroller->viewport(), QPoint(0, 0)), quarters->size());
        QVERIFY(scroller->viewport()->rect().contains(grid));
    }

    // Every caption of every page (labels, check boxes, group titles, what a list box shows) is shown
    // whole, in every language: in sight in the dialog as it opens, no page standing past its side; and
    // inside its own widget with the dialog as small as the scout can make it, where a translated
    // caption wider than its column makes room for itself and the panel grows to hold it.
    void everyCaptionIsShownWhole_data() {
        QTest::addColumn<QString>("code");
        for (const char* code : {"ENG", "ITA", "DEU", "ESP", "FRA", "PTG"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void everyCaptionIsShownWhole() {
        QFETCH(QString, code);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        open(completeGame());
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QStringList cut;
        for (const bool smallest : {false, true}) {
            if (smallest) dialog->resize(dialog->minimumSize().expandedTo(QSize(1, 1)));
            for (const TContext page : kAllPages) {
                QVERIFY(dialog->SelectContext(page));
                QApplication::processEvents();
                for (QWidget* widget : dialog->Pages()->Page(page)->findChildren<QWidget*>()) {
                    if (!widget->isVisibleTo(dialog.get())) continue;
                    const QList<CaptionRoom::TCaption> captions =
                        smallest ? CaptionRoom::Measured(*widget)
                                 : CaptionRoom::MeasuredInSight(*widget, *dialog);
                    for (const CaptionRoom::TCaption& caption : captions)
                        if (caption.Room < caption.Needed)
                            cut << QStringLiteral("%1 page %2: %3 \"%4\" needs %5, has %6")
                                       .arg(smallest ? QStringLiteral("smallest") : QStringLiteral("opened"))
                                       .arg(page)
                                       .arg(widget->objectName(), caption.Text)
                                       .arg(caption.Needed)
                                       .arg(caption.Room);
                }
            }
        }
        for (const QString& line : cut)
            qWarning().noquote() << code << line;
        QVERIFY2(cut.isEmpty(), qPrintable(QStringLiteral("%1 captions cut (above)").arg(cut.size())));
    }

    // While the roster of a new game is typed the grid names every player beside his number, so two of
    // the same number are told apart.
    void theRosterGridNamesThePlayersBeingTyped() {
        game = Make<TQXGame>();
        game->SetDoubleTeam(true);
        game->SetNum_Players_Available(10);
        open(game);
        dialog->resize(1600, 845);
        dialog->acDataSetCancel->trigger();
        QVERIFY(dialog->SelectContext(cxOppPlayers));
        const struct {
            const char* id;
            int number;
            const char* name;
            const char* surname;
        } typed[] = {{"1", 9, "Roy", "Dunn"}, {"2", 3, "Al", "Reed"}, {"3", 9, "Ken", "Ward"}};
        for (const auto& player : typed) {
            TDataSet* players = data().exPlayers;
            dialog->acDataSetInsert->trigger();
            set(players, "Id", QString::fromLatin1(player.id));
            set(players, "Number", player.number);
            set(players, "PlayerName", QString::fromLatin1(player.name));
            set(players, "PlayerSurname", QString::fromLatin1(player.surname));
            dialog->acDataSetPost->trigger();
        }
        QApplication::processEvents();
        auto* grid = dialog->findChild<TNVXDbGrid*>(QStringLiteral("grOppPlayers"));
        QVERIFY(grid && grid->isVisible());
        const int number = grid->ColumnIndexByFieldName(QStringLiteral("Number"));
        const int name = grid->ColumnIndexByFieldName(QStringLiteral("Description"));
        QCOMPARE(name, number + 1);
        QVERIFY(!grid->isColumnHidden(name));
        QVERIFY(grid->columnWidth(name) >= grid->fontMetrics().horizontalAdvance(QStringLiteral("Ken Ward")));
        QVERIFY(grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(0, name))));
        QStringList shown;
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            shown << grid->model()->index(row, number).data().toString() + u' ' +
                         grid->model()->index(row, name).data().toString();
        const TQXTeam* side = game->Opponents();
        QStringList expected{"3 " + side->FindPlayer("2")->Description(),
                             "9 " + side->FindPlayer("1")->Description(),
                             "9 " + side->FindPlayer("3")->Description()};
        // in number order; two of a number in either order
        QCOMPARE(shown.first(), expected.first());
        shown.sort();
        expected.sort();
        QCOMPARE(shown, expected);
        QVERIFY(side->FindPlayer("1")->Description() != side->FindPlayer("3")->Description());
    }

    // The game page's fields as the scout types into them, with the dialog's own shortcuts about: the
    // date-time typed as the help shows it, blank included, and a number field emptied with Ctrl+A and
    // given a negative value.
    void theGamePageTakesWhatIsTyped() {
        const ScopedFormatSettings dayFirst(PinnedSettings());
        game = completeGame();
        game->SetRegular_Quarter_Duration(10);
        open(game);
        QCOMPARE(dialog->CurrentContext(), cxGame);
        const auto fieldControl = [this](const char* panel, const char* field) {
            auto* edit = dialog->findChild<TNVXDBMultiEdit*>(QString::fromLatin1(panel));
            return qobject_cast<QLineEdit*>(edit->GetEditControlByFieldName(QString::fromLatin1(field)));
        };
        QLineEdit* date = fieldControl("meGame", "Date_Time");
        QLineEdit* duration = fieldControl("meGameSpecifics", "Regular_Quarter_Duration");
        QVERIFY(date && duration);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));

        date->setFocus(Qt::TabFocusReason);
        QVERIFY(date->hasFocus());
        QTest::keyClicks(date, QStringLiteral("14/12/2026 20:30"));
        QCOMPARE(date->displayText(), QStringLiteral("14/12/2026 20:30"));
        TErrorRecorder errors;
        duration->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(errors.Messages(), QStringList());
        QCOMPARE(data().exPartita->FieldByName(QStringLiteral("Date_Time"))->AsDateTime(),
                 DateTime::EncodeDateTime(2026, 12, 14, 20, 30, 0, 0));

        QTest::keyClick(duration, Qt::Key_A, Qt::ControlModifier);
        QCOMPARE(duration->selectedText(), QStringLiteral("10"));
        QTest::keyClicks(duration, QStringLiteral("-2"));
        QCOMPARE(duration->text(), QStringLiteral("-2"));
        date->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(data().exPartita->FieldByName(QStringLiteral("Regular_Quarter_Duration"))->AsInteger(), -2);
    }

    // What the game page refuses is told in the scout's language and names the field as its caption
    // reads: a quarter of no length, a date that is none.
    void theGamePageNamesWhatItRefusesInTheLanguage_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        QTest::newRow("ENG duration")
            << "ENG"
            << "Regular_Quarter_Duration"
            << "-2"
            << "Error writing value '-2' to field Duration of regular quarter: Invalid quarter duration: -2 "
               "minutes (a quarter lasts from 0 to 59 minutes)";
        QTest::newRow("ITA duration")
            << "ITA"
            << "Regular_Quarter_Duration"
            << "-2"
            << QString::fromUtf8("Errore nella scrittura del valore '-2' nel campo 'Durata tempo "
                                 "regolare': Durata del tempo non valida: -2 minuti (un tempo dura "
                                 "da 0 a 59 minuti)");
        QTest::newRow("DEU duration")
            << "DEU"
            << "Regular_Quarter_Duration"
            << "-2"
            << QString::fromUtf8("Der Wert '-2' kann nicht in das Feld 'Dauer eines Viertels' "
                                 "geschrieben werden: Ungültige Dauer eines Viertels: -2 Minuten "
                                 "(ein Viertel dauert 0 bis 59 Minuten)");
        QTest::newRow("ENG date") << "ENG"
                                  << "Date_Time"
                                  << "31/02/2026 20:30"
                                  << "'31/02/2026 20:30' is not a valid date and time (field 'Date-Time')";
        QTest::newRow("ITA date")
            << "ITA"
            << "Date_Time"
            << "31/02/2026 20:30"
            << QString::fromUtf8("'31/02/2026 20:30' non è una data e ora valida (campo 'Data e ora')");
        QTest::newRow("DEU date") << "DEU"
                                  << "Date_Time"
                                  << "31/02/2026 20:30"
                                  << QString::fromUtf8(
                                         "'31/02/2026 20:30' ist keine gültige Angabe von Datum "
                                         "und Uhrzeit (Feld 'Datum/Uhrzeit')");
    }
    void theGamePageNamesWhatItRefusesInTheLanguage() {
        QFETCH(QString, code);
        QFETCH(QString, field);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        const ScopedFormatSettings dayFirst(PinnedSettings());
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        game = completeGame();
        game->SetRegular_Quarter_Duration(10);
        open(game);
        const auto fieldControl = [this](const QString& name) {
            for (const char* panel : {"meGame", "meGameSpecifics"})
                if (auto* edit = dialog->findChild<TNVXDBMultiEdit*>(QString::fromLatin1(panel)))
                    if (auto* control = qobject_cast<QLineEdit*>(edit->GetEditControlByFieldName(name)))
                        return control;
            return static_cast<QLineEdit*>(nullptr);
        };
        QLineEdit* control = fieldControl(field);
        QLineEdit* season = fieldControl(QStringLiteral("Season"));
        QVERIFY(control && season);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        control->setFocus(Qt::TabFocusReason);
        QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(control, typed);
        TErrorRecorder errors;
        season->setFocus(Qt::MouseFocusReason);
        QCoreApplication::processEvents();
        QCOMPARE(errors.Messages(), QStringList{told});
    }

    // A weight of the rules page holds -99 to 99: one outside, reached by a click or by Tab, is refused
    // as the scout leaves the box, in the scout's language and naming the field as its caption reads,
    // and the rules keep the weight they had; one within is taken.
    void theRulesPageRefusesAWeightBeyondNamingTheField_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("byTab");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("told");
        QTest::newRow("ENG, one past, click")
            << "ENG" << false << "100"
            << "100 is not a valid value for field '2 pts field goal made'. The allowed range is -99 to 99";
        QTest::newRow("ENG, three digits, Tab")
            << "ENG" << true << "999"
            << "999 is not a valid value for field '2 pts field goal made'. The allowed range is -99 to 99";
        QTest::newRow("ITA, one below, Tab")
            << "ITA" << true << "-100"
            << QString::fromUtf8("-100 non è un valore valido per il campo 'Tiro da 2 segnato'. I valori "
                                 "ammessi vanno da -99 a 99");
        QTest::newRow("DEU, one past, click")
            << "DEU" << false << "100"
            << QString::fromUtf8("100 ist kein gültiger Wert für das Feld 'Zweier getroffen'. Erlaubt sind "
                                 "Werte von -99 bis 99");
        QTest::newRow("ENG, the most, click") << "ENG" << false << "99"
                                              << "";
        QTest::newRow("ITA, the least, Tab") << "ITA" << true << "-99"
                                             << "";
    }
    void theRulesPageRefusesAWeightBeyondNamingTheField() {
        QFETCH(QString, code);
        QFETCH(bool, byTab);
        QFETCH(QString, typed);
        QFETCH(QString, told);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        game = completeGame();
        open(game);
        QVERIFY(dialog->SelectContext(cxScoring));
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto* rules = dialog->findChild<TNVXDBMultiEdit*>(QStringLiteral("meScoring"));
        QVERIFY(rules);
        const auto box = [rules](const char* field) {
            return qobject_cast<QLineEdit*>(rules->GetEditControlByFieldName(QString::fromLatin1(field)));
        };
        QLineEdit* weight = box("OK_T2");
        QLineEdit* next = box("OK_T3");
        QVERIFY(weight && next);
        if (byTab) {
            // from the box before it on the page, the file name
            QLineEdit* before = box("NomeFile");
            QVERIFY(before);
            QTest::mouseClick(before, Qt::LeftButton);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(weight));
            QTest::keyClick(weight, Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(weight, typed);
        } else {
            typeOver(weight, typed);
        }
        TErrorRecorder errors;
        QTest::mouseClick(next, Qt::LeftButton);
        QCoreApplication::processEvents();
        if (!told.isEmpty()) {
            QCOMPARE(errors.Messages(), QStringList{told});
            if (data().exScoring->State() != dsBrowse) dialog->acDataSetCancel->trigger();
            QCOMPARE(game->Scoring_Rules()->Weight(QStringLiteral("OK_T2")), 2);
            return;
        }
        QCOMPARE(errors.Messages(), QStringList());
        dialog->acDataSetPost->trigger();
        QCOMPARE(game->Scoring_Rules()->Weight(QStringLiteral("OK_T2")), typed.toInt());
    }

    // The largest evaluation a player reaches within the scoring rules, either sign, shows whole in the
    // players page's grid, on the player's row whether it is current or not, and in the player's
    // details, in the font the main window gives the dialog.
    void theRosterShowsTheLargestEvaluationWhole_data() {
        QTest::addColumn<int>("weight");
        QTest::newRow("largest") << MScoring::MaxWeight;
        QTest::newRow("smallest") << -MScoring::MaxWeight;
    }
    void theRosterShowsTheLargestEvaluationWhole() {
        QFETCH(int, weight);
        game = completeGame();
        for (int i = 0; i < 2; ++i)
            EngineFixture::WeighEveryCount(game->Team()->Players(i), weight);
        QCOMPARE(game->Team()->Players(0)->Score(), weight * MScoring::StatisticCount * MScoring::MaxCount);
        // the dialog takes the font the main window, its parent, has
        QWidget window;
        window.setFont(QXConfig::GetRegistry().Font());
        dialog = std::make_unique<TfmInput>(kAllPages, &window);
        const auto closed = qScopeGuard([this] { dialog.reset(); });
        dialog->SetPartita(game.get());
        dialog->resize(1024, 700);
        dialog->show();
        QVERIFY(dialog->SelectContext(cxOwnPlayers));
        QCoreApplication::processEvents();
        auto* grid = dialog->findChild<TNVXDbGrid*>(QStringLiteral("grPlayers"));
        QVERIFY(grid);
        const int column = grid->ColumnIndexByFieldName(QStringLiteral("Score"));
        grid->scrollTo(grid->model()->index(0, column));
        grid->viewport()->grab();
        const QString shown = data().exPlayers->FieldByName(QStringLiteral("Score"))->DisplayText();
        QCOMPARE(grid->model()->index(0, column).data().toString(), shown);
        for (int row = 0; row < 2; ++row)
            QVERIFY2(grid->CutCellText(row, column).isEmpty(),
                     qPrintable(QStringLiteral("row %1 cuts %2").arg(row).arg(shown)));
        auto* details = dialog->findChild<TNVXDBMultiEdit*>(QStringLiteral("mePlayers"));
        auto* box = qobject_cast<QLineEdit*>(details->GetEditControlByFieldName(QStringLiteral("Score")));
        QVERIFY(box);
        QCOMPARE(box->text(), shown);
        // a text the box cannot hold scrolls in it: its end is then nearer its start than the text is wide
        box->home(false);
        const int start = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        box->end(false);
        const int end = box->inputMethodQuery(Qt::ImCursorRectangle).toRect().center().x();
        box->home(false);
        QVERIFY2(
            end - start >= box->fontMetrics().horizontalAdvance(shown) && end < box->width(),
            qPrintable(
                QStringLiteral("%1 from %2 to %3 in %4").arg(shown).arg(start).arg(end).arg(box->width())));
        PanelFixture::Render(dialog.get(), QStringLiteral("input-largest-evaluation"));
    }

    // A date the field refused goes with the rest of the record's changes at a click on Discard: the
    // game data are back as they were, shown so in the field, and the refusal is not told again.
    void discardThrowsARefusedValueAway() {
        const ScopedFormatSettings restore(FormatSettings::Current());
        CourtlogStartup::InitFormats(QLocale::system());
        game = completeGame();
        const TDateTime stored = DateTime::EncodeDateTime(2026, 2, 14, 20, 30, 0, 0);
        game->SetDate_Time(stored);
        open(game);
        auto* edit = dialog->findChild<TNVXDBMultiEdit*>(QStringLiteral("meGame"));
        auto* date = qobject_cast<QLineEdit*>(edit->GetEditControlByFieldName(QStringLiteral("Date_Time")));
        QVERIFY(date);
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        const QString shown = date->displayText();
        const QChar day = FormatSettings::Current().DateSeparator;
        const QChar hour = FormatSettings::Current().TimeSeparator;
        TErrorRecorder errors;
        QTest::mouseClick(date, Qt::LeftButton, {}, QPoint(3, date->height() / 2));
        QTest::keyClicks(date, QStringLiteral("31%102%12026 20%230").arg(day).arg(hour));
        QTest::keyClick(date, Qt::Key_Tab);
        QCoreApplication::processEvents();
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY(date->hasFocus());
        QCOMPARE(data().exPartita->State(), dsEdit);

        QTest::mouseClick(dialog->btnCancelEdit, Qt::LeftButton);
        QCoreApplication::processEvents();
        QCOMPARE(errors.Messages().size(), 1);
        QCOMPARE(data().exPartita->State(), dsBrowse);
        QCOMPARE(game->Date_Time(), stored);
        QCOMPARE(data().exPartita->FieldByName(QStringLiteral("Date_Time"))->AsDateTime(), stored);
        QCOMPARE(date->displayText(), shown);
    }

    // A number that is none, as a control hands its text to the field (the number edits never make one,
    // a grid's cell can), names the field as the page's caption reads, in the scout's language.
    void aNumberThatIsNoneNamesItsField_data() {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("told");
        QTest::newRow("ENG") << "ENG"
                             << "'4-' is not a valid integer value (field 'Fouls bonus')";
        QTest::newRow("ITA") << "ITA"
                             << QString::fromUtf8("'4-' non è un numero intero valido (campo 'Bonus falli')");
        QTest::newRow("DEU") << "DEU"
                             << QString::fromUtf8(
                                    "'4-' ist keine gültige ganze Zahl (Feld 'Foulgrenze (Bonus)')");
    }
    void aNumberThatIsNoneNamesItsField() {
        QFETCH(QString, code);
        QFETCH(QString, told);
        CourtlogStartup::InitTranslation(ShippedUnits::Repository(),
                                         NVMultiLanguage::LanguageCodeToAppLanguage(code), false);
        const auto english =
            qScopeGuard([] { CourtlogStartup::InitTranslation(QString(), mlEnglish, false); });
        open(completeGame());
        data().exPartita->Edit();
        TField* bonus = data().exPartita->FieldByName(QStringLiteral("Bonus_Fouls"));
        const int before = bonus->AsInteger();
        QCOMPARE(ConvertErrorOf([bonus] { bonus->SetText(QStringLiteral("4-")); }), told);
        QCOMPARE(bonus->AsInteger(), before);
    }

    // The close box asks before anything goes: No leaves the player being typed in edit, as typed, to be
    // confirmed; Yes drops him with the rest.
    void theCloseBoxAsksBeforeDroppingTheRecord_data() {
        QTest::addColumn<int>("answer");
        QTest::newRow("no") << int(mrNo);
        QTest::newRow("yes") << int(mrYes);
    }
    void theCloseBoxAsksBeforeDroppingTheRecord() {
        QFETCH(int, answer);
        game = completeGame();
        open(game);
        QVERIFY(dialog->SelectContext(cxOwnPlayers));
        dialog->acDataSetEdit->trigger();
        set(data().exPlayers, "PlayerNickname", QStringLiteral("Ace"));
        TScriptedDialogs dialogs;
        dialogs.ExpectMessage(answer, QStringLiteral("Cancel changes?"));
        dialog->close();
        QVERIFY(dialogs.VerifyDone());
        TQXPlayer* typed = game->Team()->Players(0);
        if (answer == mrNo) {
            QVERIFY(dialog->isVisible());
            QCOMPARE(data().exPlayers->State(), dsEdit);
            QCOMPARE(data().exPlayers->FieldByName(QStringLiteral("PlayerNickname"))->AsString(),
                     QStringLiteral("Ace"));
            QVERIFY(dialog->btnPost->isEnabled());
            dialog->acDataSetPost->trigger();
            QCOMPARE(typed->PlayerNickname(), QStringLiteral("Ace"));
        } else {
            QVERIFY(!dialog->isVisible());
            QCOMPARE(dialog->result(), int(mrCancel));
            QCOMPARE(data().exPlayers->State(), dsBrowse);
            QCOMPARE(typed->PlayerNickname(), QString());
        }
    }
};

int main(int argc, char* argv[]) {
    // a 1366 x 768 laptop at 125 %: lower than the dialog's tallest page
    const TOffscreenScreen screen(1093, 614);
    QApplication app(argc, argv);
    QApplication::setAttribute(Qt::AA_Use96Dpi, true);
    TestFInput test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_FInput.moc"
