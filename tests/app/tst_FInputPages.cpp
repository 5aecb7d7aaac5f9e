// The pages of the game set-up over a real game and the dialog's datasets: what each page shows, the
// roster rules, the team colours with their jerseys, the pictures and the shot-map choice.

#include "app/setup/FInputPages.h"

#include "app/shell/CourtlogLib.h"
#include "app/setup/FInputPagesParts.h"
#include "app/setup/FMaglia.h"
#include "app/live/FStatGrid.h"
#include "controls/edits/NVXColorBox.h"
#include "controls/base/NVXModalResult.h"
#include "controls/style/NVXTypes.h"
#include "core/NVDB.h"
#include "core/NVGraphicUtils.h"
#include "databinding/grid/NVXDBGrid.h"
#include "databinding/controls/NVXLayoutControls.h"
#include "model/MScoringRules.h"
#include "platform/Exceptions.h"

#include "PanelFixture.h"
#include "common/ScriptedDialogs.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListView>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>

using namespace QXFormDataSets;

namespace {

// The caption a page shows beside a field's control (a check box carries its own).
QString captionOf(QWidget* control) {
    // The bound label is tried first, so a control that is both a label owner and a button gives
    // its bound caption. A control that is neither gives an empty string, which matches none of
    // the expected captions and so fails the comparison.
    if (auto* owner = dynamic_cast<TNVXBoundLabelOwner*>(control)) return owner->BoundCaption();
    if (auto* button = qobject_cast<QAbstractButton*>(control)) return button->text();
    return QString();
}

// A control without a "ReadOnly" property yields an invalid variant, which reads as false, so it
// counts as editable here.
bool isReadOnly(QWidget* control) {
    return control->property("ReadOnly").toBool();
}

// A small picture file of one colour.
QString writePicture(const QString& folder, const QString& name, const QColor& color) {
    // PNG is lossless and the format follows from the file's suffix, so a pixel read back later
    // equals the colour given here. Two calls with the same colour also give files with the same
    // bytes, on which the "same picture" cases rely.
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(color);
    QString file = folder + u'/' + name;
    image.save(file);
    return file;
}

} // namespace

// Each test slot, and each data row of one, runs between init() and cleanup(), so it gets a new
// game, new datasets and new pages. A test shows the page it needs with show(), acts through the
// pages, the datasets or real mouse and key events, then compares three places: the dataset, the
// game's objects and what the widgets display.
class TestFInputPages : public PanelFixture::PanelTest {
    Q_OBJECT

    TVaultPtr<TQXGame> game;
    // Owns the widget tree. The stack below is a child of it, so the raw pointers are valid only
    // from init() until cleanup() resets the form.
    std::unique_ptr<QWidget> form;
    QStackedWidget* stack = nullptr;
    TInputDataSets sets{};
    TfmInputPages* pages = nullptr;

    // Takes the own side's player by his place in the roster, counted from 0. A post can sort the
    // roster, so the same index may give another player afterwards; look him up by Id when that
    // matters.
    TQXPlayer* player(int index) const { return game->Team()->Players(index); }
    // Searches the whole form, not just the current page, so the names have to differ between the
    // two sides' pages ("pnLogo" and "pnOppLogo"). A missing name, or one of another class than W,
    // is logged before the null goes back, which tells a wrong name from a failed check.
    template <class W = QWidget> W* child(const char* name) const {
        W* widget = form->findChild<W*>(QString::fromLatin1(name));
        if (!widget) qWarning("no widget %s", name);
        return widget;
    }
    // Goes by the dataset's field name rather than by a widget name, so the tests don't depend on
    // how the panel names its editors.
    QWidget* control(const char* panel, const char* field) const {
        return child<TNVXDBMultiEdit>(panel)->GetEditControlByFieldName(QString::fromLatin1(field));
    }
    // Reads from the one players dataset that serves both sides: the field belongs to the current
    // record of the side that show() bound last.
    TField* playerField(const char* name) const {
        return sets.exPlayers->FieldByName(QString::fromLatin1(name));
    }
    // This is the own side's grid; the opponents' page has its own, "grOppPlayers".
    TNVXDbGrid* grid() const { return child<TNVXDbGrid>("grPlayers"); }
    // Reads the text from the grid's model, so it tells what the scout sees rather than what the
    // player object holds. The column is found by its field name and stays right if the columns
    // are reordered.
    QString gridText(int row, const char* field) const {
        return grid()
            ->model()
            ->index(row, grid()->ColumnIndexByFieldName(QString::fromLatin1(field)))
            .data()
            .toString();
    }

    // Shows a page as the dialog does: the roster bound to the page's side, the page current.
    void show(TContext context) {
        // One players dataset is shared, so its master has to be switched before the page is
        // shown; otherwise the opponents' page would list the own players. Contexts that belong to
        // neither side, such as cxGame and cxScoring, leave the own team bound.
        const bool opponents = context == cxOpponent || context == cxOppPlayers;
        sets.exPlayers->SetMasterSource(opponents ? sets.dsOpponents : sets.dsSquadra);
        stack->setCurrentWidget(pages->Page(context));
        pages->ShowPage(context);
    }

private slots:
    void init() {
        // Three own players with the codes "1" to "3" and two opponents. The sizes differ so that
        // a page bound to the wrong side shows a wrong count.
        game = EngineFixture::MakeGame(3, 2);
        // Four different colours, so that a box bound to the other team, or to the other colour of
        // the same team, can't show the expected value by chance.
        game->Team()->SetJersey_Color(int(clRed));
        game->Team()->SetNumber_Color(int(clYellow));
        game->Opponents()->SetJersey_Color(int(clNavy));
        game->Opponents()->SetNumber_Color(int(clWhite));
        // Well above the three players made, so that inserting is allowed by default; the test of
        // the limit lowers it to 3.
        game->SetNum_Players_Available(10);
        form = std::make_unique<QWidget>();
        // A named font and size keep the text widths from following the desktop's default font.
        // The checks that the edit panels need no scroll bars depend on those widths.
        form->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        // the datasets first, as the dialog makes them: they go before the pages
        sets = CreateInputDataSets(form.get());
        stack = new QStackedWidget(form.get());
        pages = new TfmInputPages(sets, stack);
        // Counts through the contexts as integers, which needs cxGame to cxScoring to be
        // consecutive. The stack takes ownership of the pages added to it.
        for (int context = cxGame; context <= cxScoring; ++context)
            stack->addWidget(pages->Page(TContext(context)));
        auto* layout = new QHBoxLayout(form.get());
        // Without margins the stack fills the form, so the size given to the form is the size the
        // pages really get.
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(stack);
        form->resize(1024, 700);
        // The players dataset gets no subject here: it takes its rows from the team through the
        // master source that show() sets.
        sets.exPartita->SetSubject(game.get());
        sets.exSquadra->SetSubject(game->Team());
        sets.exOpponents->SetSubject(game->Opponents());
        sets.exScoring->SetSubject(game->Scoring_Rules());
        form->show();
        form->activateWindow();
        // QApplication::focusWidget() is null while no window of the program is active, so the
        // focus checks need the wait. A failure here makes Qt Test skip the test function instead
        // of running it on a form that is not ready.
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    // The form goes first because its datasets have the game and its parts as their subjects;
    // releasing the game before them would leave them pointing at freed objects.
    void cleanup() {
        form.reset();
        game.reset();
    }

    // --- what the pages show

    void pagesShowTheFieldsWithTheirCaptions_data() {
        // The context travels as an int, which Qt Test can store without the enumeration being
        // registered as a meta type. The column names here have to match the QFETCH names in the
        // test.
        QTest::addColumn<int>("context");
        QTest::addColumn<QString>("panel");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("readOnly");
        QTest::newRow("season") << int(cxGame) << "meGame"
                                << "Season"
                                << "Season" << false;
        QTest::newRow("turn") << int(cxGame) << "meGame"
                              << "Turn"
                              << "Turn/Day" << false;
        QTest::newRow("date") << int(cxGame) << "meGame"
                              << "Date_Time"
                              << "Date-Time" << false;
        QTest::newRow("quarters") << int(cxGame) << "meGameSpecifics"
                                  << "Regular_quarter_count"
                                  << "N° of regular quarters" << false;
        QTest::newRow("substitutes") << int(cxGame) << "meGameSpecifics"
                                     << "Num_Players_Available"
                                     << "N° of substitutes" << false;
        QTest::newRow("map") << int(cxGame) << "meGameSpecifics"
                             << "UseShootingMap"
                             << "Manage own shooting map" << false;
        QTest::newRow("team name") << int(cxOwnTeam) << "meTeam"
                                   << "Description"
                                   << "Team Name" << false;
        QTest::newRow("label") << int(cxOwnTeam) << "meTeam"
                               << "Lable"
                               << "Team Label" << false;
        // Points and fouls are counted by the game and the picture names change through the
        // pictures' own commands, so their editors are expected to be read-only while the names
        // beside them can be typed.
        QTest::newRow("points") << int(cxOwnTeam) << "meTeam"
                                << "Points"
                                << "Pts" << true;
        QTest::newRow("logo") << int(cxOwnTeam) << "meTeam"
                              << "Logo"
                              << "Team logo" << true;
        QTest::newRow("wallpaper") << int(cxOpponent) << "meOpponents"
                                   << "Background"
                                   << "Wallpaper" << true;
        QTest::newRow("fouls") << int(cxOpponent) << "meOpponents"
                               << "Tot_Fouls"
                               << "Team fouls" << true;
        QTest::newRow("number") << int(cxOwnPlayers) << "mePlayers"
                                << "Number"
                                << "N°" << false;
        QTest::newRow("surname") << int(cxOwnPlayers) << "mePlayers"
                                 << "PlayerSurname"
                                 << "Surname" << false;
        QTest::newRow("status") << int(cxOwnPlayers) << "mePlayers"
                                << "StatusStr"
                                << "Status" << true;
        QTest::newRow("picture") << int(cxOppPlayers) << "meOppPlayers"
                                 << "Picture"
                                 << "Picture filename" << true;
        QTest::newRow("player id") << int(cxOppPlayers) << "meOppPlayers"
                                   << "Id"
                                   << "Id player" << false;
        QTest::newRow("rules") << int(cxScoring) << "meScoring"
                               << "Id"
                               << "Rules types" << false;
        QTest::newRow("technical") << int(cxScoring) << "meScoring"
                                   << "KO_TF"
                                   << "Technical faul" << false;
        QTest::newRow("file") << int(cxScoring) << "meScoring"
                              << "NomeFile"
                              << "File name" << false;
    }
    void pagesShowTheFieldsWithTheirCaptions() {
        QFETCH(int, context);
        QFETCH(QString, panel);
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(bool, readOnly);
        show(TContext(context));
        auto* edit = child<TNVXDBMultiEdit>(qPrintable(panel));
        // child() looks through the whole form, so finding the panel doesn't prove that it is on
        // the right page; the ancestor check does.
        QVERIFY(pages->Page(TContext(context))->isAncestorOf(edit));
        QWidget* shown = edit->GetEditControlByFieldName(field);
        // Stops here when the panel has no editor for the field, before the helpers below use the
        // pointer.
        QVERIFY(shown);
        QCOMPARE(captionOf(shown), caption);
        QCOMPARE(isReadOnly(shown), readOnly);
    }

    // The roster grid's columns in order with their titles, the roster's title with the page's side.
    void playersPagesShowTheRosterOfTheirSide() {
        show(cxOwnPlayers);
        // The count is checked apart from the titles because the loop runs over the expected list
        // and would not notice an additional column at the end.
        QCOMPARE(grid()->ColumnCount(), 27);
        const QStringList titles{"N°",   "Description", "Position", "Points",   "Minutes", "Score",    "FTM",
                                 "E1",   "% FT",        "FGM",      "E2",       "% FG",    "3PM",      "E3",
                                 "% 3P", "OFF",         "DEF",      "Tot.Reb.", "BS",      "BA",       "ST",
                                 "TO",   "AST",         "FA",       "PF",       "TF",      "Id player"};
        for (int i = 0; i < titles.size(); ++i) {
            QCOMPARE(grid()->Columns(i)->TitleCaption, titles.at(i));
            QVERIFY2(!grid()->isColumnHidden(i), qPrintable(titles.at(i)));
        }
        // The blank at the end is part of the caption, so the comparison needs it too.
        QCOMPARE(child<TNVXTitle>("lbRoster")->Caption(), QStringLiteral("Roster Lions - N. players: 3 "));
        show(cxOppPlayers);
        QCOMPARE(child<TNVXTitle>("lbOppRoster")->Caption(),
                 QStringLiteral("Roster Tigers - N. players: 2 "));
        QCOMPARE(child<TNVXDbGrid>("grOppPlayers")->model()->rowCount(), 2);
    }

    // Once the game has started its settings and the players' codes stay as they are; the rest is
    // still edited.
    void startedGameFixesItsRules() {
        // Set before the page is shown for the settings, and lifted further down while the players
        // page is current. Together they check that the state is kept for pages shown later and
        // also reaches the page on view at once.
        pages->SetGameStarted(true);
        show(cxGame);
        QVERIFY(isReadOnly(control("meGameSpecifics", "Regular_quarter_count")));
        QVERIFY(isReadOnly(control("meGameSpecifics", "Num_Players_Available")));
        QVERIFY(isReadOnly(control("meGameSpecifics", "UseShootingMap_Opponents")));
        QVERIFY(!isReadOnly(control("meGame", "Season")));
        show(cxOwnPlayers);
        QVERIFY(isReadOnly(control("mePlayers", "Id")));
        QVERIFY(!isReadOnly(control("mePlayers", "PlayerName")));
        // Insert and delete are expected to do nothing on a started game, without raising: the
        // dataset stays in browse and the three players remain.
        pages->InsertPlayer();
        QCOMPARE(sets.exPlayers->State(), dsBrowse);
        pages->DeletePlayer();
        QCOMPARE(game->Team()->PlayersCount(), 3);

        pages->SetGameStarted(false);
        QVERIFY(!isReadOnly(control("mePlayers", "Id")));
    }

    // A player's status changes only through the game's events: nothing on the page writes it.
    void statusIsReadOnly() {
        show(cxOwnPlayers);
        QVERIFY(playerField("Status")->ReadOnly());
        // The record is put into edit first, so that the refusal tests the field itself and not a
        // dataset that is merely browsing.
        sets.exPlayers->Edit();
        QVERIFY_THROWS_EXCEPTION(EDatabaseError, playerField("Status")->SetAsInteger(int(sgInfortunato)));
        sets.exPlayers->Cancel();
        QCOMPARE(player(0)->StatusEnum(), sgInBench);
    }

    // --- the roster rules

    // At the roster's size Insert is refused with the size in the message, and nothing is added.
    void insertAtTheMaximumIsRefused() {
        // The limit is set to exactly the three players already there, so the very next insert is
        // one too many.
        game->SetNum_Players_Available(3);
        show(cxOwnPlayers);
        try {
            pages->InsertPlayer();
            // Reached only if InsertPlayer returns without raising. QFAIL then marks the failure
            // and leaves the test, so the catch below is not entered.
            QFAIL("a fourth player was inserted");
        } catch (const Exception& error) {
            QCOMPARE(error.Message(),
                     QStringLiteral("Impossible add players: you reached the maximum number of players (3)"));
        }
        // The refusal has to come before a record is opened: no pending insert may be left in the
        // dataset, and neither the team nor the grid may hold a fourth player.
        QCOMPARE(sets.exPlayers->State(), dsBrowse);
        QCOMPARE(game->Team()->PlayersCount(), 3);
        QCOMPARE(grid()->model()->rowCount(), 3);
    }

    // A new player takes the side's next free code, starts on the bench and takes the team's sex
    // unless the team is mixed, whose players show the mixed placeholder.
    void newPlayerStartsFromItsTeam_data() {
        QTest::addColumn<QString>("teamSex");
        QTest::addColumn<QString>("playerSex");
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("women") << "F"
                               << "F"
                               << "F-NoImage.svg";
        QTest::newRow("men") << "M"
                             << "M"
                             << "M-NoImage.svg";
        // A mixed team says nothing about a single player's sex, so the field starts empty, while
        // the placeholder picture still follows the team's "X".
        QTest::newRow("mixed") << "X"
                               << ""
                               << "X-NoImage.svg";
    }
    void newPlayerStartsFromItsTeam() {
        QFETCH(QString, teamSex);
        QFETCH(QString, playerSex);
        QFETCH(QString, placeholder);
        // The sex has to be on the team before the insert, since the new record takes it over at
        // that moment.
        game->Team()->SetSex(teamSex);
        show(cxOwnPlayers);
        pages->InsertPlayer();
        QCOMPARE(sets.exPlayers->State(), dsInsert);
        // The made players have the codes "1", "2" and "3", so the next free one is "4". Codes are
        // text, hence the comparison of strings.
        QCOMPARE(playerField("Id")->AsString(), QStringLiteral("4"));
        QCOMPARE(playerField("Sex")->AsString(), playerSex);
        QCOMPARE(playerField("Status")->AsInteger(), int(sgInBench));
        // Only the end of the path is compared, which leaves open where the program keeps its
        // pictures; the slash makes sure that the whole file name matches.
        QVERIFY(child<FInputPages::TInputPicture>("pnPicture")->ShownFile().endsWith(u'/' + placeholder));
        // The pending player is counted before he is posted, so the title goes from 3 to 4 here;
        // the cancel afterwards brings the team back to 3.
        QCOMPARE(child<TNVXTitle>("lbRoster")->Caption(), QStringLiteral("Roster Lions - N. players: 4 "));
        sets.exPlayers->Cancel();
        QCOMPARE(game->Team()->PlayersCount(), 3);
    }

    // A player typed in is described by his name in the roster and everywhere the game shows him.
    void newPlayerIsDescribedByHisName() {
        show(cxOwnPlayers);
        pages->InsertPlayer();
        // 30 is higher than the made players' numbers, so after the sorting post the new player is
        // in the last row, which is row 3 below.
        playerField("Number")->SetAsInteger(30);
        playerField("PlayerName")->SetAsString(QStringLiteral("Ada"));
        playerField("PlayerSurname")->SetAsString(QStringLiteral("Lovelace"));
        sets.exPlayers->Post();
        // The expected text comes from the function of the scoring model, so the test follows the
        // rule for describing a player instead of repeating it. The check for an empty result
        // keeps two empty strings from passing as equal.
        const QString expected =
            MScoring::PlayerDescription(QStringLiteral("Ada"), QStringLiteral("Lovelace"), {});
        QVERIFY(!expected.isEmpty());
        QCOMPARE(game->Team()->FindPlayer(QStringLiteral("4"))->Description(), expected);
        QCOMPARE(gridText(3, "Description"), expected);
    }

    // A code another player of the side has refuses the post; the player keeps the old one.
    void duplicateIdRefusesThePost() {
        show(cxOwnPlayers);
        sets.exPlayers->Locate(QStringLiteral("Id"), QStringLiteral("2"));
        sets.exPlayers->Edit();
        playerField("Id")->SetAsString(QStringLiteral("1"));
        try {
            sets.exPlayers->Post();
            QFAIL("posted a second player \"1\"");
        } catch (const EDatabaseError& error) {
            // The message names the code that clashes and the player who already has it, so that
            // the scout can find him in the roster.
            QCOMPARE(error.Message(), QStringLiteral("Already exists 1 as \"Own Player 1\""));
        }
        // A refused post leaves the record in edit with the typed values, so that they can be
        // corrected. The test has to cancel before it can start the next edit.
        QCOMPARE(sets.exPlayers->State(), dsEdit);
        sets.exPlayers->Cancel();
        QCOMPARE(player(1)->Id(), QStringLiteral("2"));
        // the player's own code is no duplicate
        sets.exPlayers->Edit();
        playerField("PlayerName")->SetAsString(QStringLiteral("Ada"));
        sets.exPlayers->Post();
        QCOMPARE(game->Team()->FindPlayer(QStringLiteral("2"))->PlayerName(), QStringLiteral("Ada"));
    }

    // After a post the roster is in jersey order, and the grid stays on the player just posted.
    void postSortsTheRosterAndStaysOnThePlayer() {
        show(cxOwnPlayers);
        sets.exPlayers->Locate(QStringLiteral("Id"), QStringLiteral("3"));
        // Player "3" starts in row 2 with the number 6. With the number 1 he sorts before the
        // player with 4, so he should move to row 0 and push the others down by one.
        QCOMPARE(gridText(2, "Number"), QStringLiteral("6"));
        sets.exPlayers->Edit();
        playerField("Number")->SetAsInteger(1);
        sets.exPlayers->Post();
        QCOMPARE(gridText(0, "Number"), QStringLiteral("1"));
        QCOMPARE(gridText(0, "Id"), QStringLiteral("3"));
        QCOMPARE(gridText(1, "Number"), QStringLiteral("4"));
        // The sort has to reach the team's own list and not just the display. The dataset's
        // current record and the grid's current row then both have to follow the player to his new
        // place, or the next edit would hit someone else.
        QCOMPARE(game->Team()->Players(0)->Id(), QStringLiteral("3"));
        QCOMPARE(playerField("Id")->AsString(), QStringLiteral("3"));
        QCOMPARE(grid()->CurrentRow(), 0);
    }

    // Delete asks first; anything but Yes keeps the player.
    void deleteAsksFirst_data() {
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("left");
        QTest::newRow("yes") << int(mrYes) << 2;
        QTest::newRow("no") << int(mrNo) << 3;
        QTest::newRow("cancel") << int(mrCancel) << 3;
    }
    void deleteAsksFirst() {
        QFETCH(int, answer);
        QFETCH(int, left);
        show(cxOwnPlayers);
        TScriptedDialogs dialogs;
        // The answer is queued before the call because the question is modal: DeletePlayer returns
        // only after it has been answered.
        dialogs.ExpectMessage(answer, QStringLiteral("Confirm deletion?"));
        pages->DeletePlayer();
        // The count is compared in the team, in the grid and in the title, so a deletion that
        // reached just one of them would fail.
        QCOMPARE(game->Team()->PlayersCount(), left);
        QCOMPARE(grid()->model()->rowCount(), left);
        QCOMPARE(child<TNVXTitle>("lbRoster")->Caption(),
                 QStringLiteral("Roster Lions - N. players: %1 ").arg(left));
    }

    // A double click on a player edits it: the grid is out of use and the details take the keys until
    // the edit ends.
    void doubleClickEditsThePlayer() {
        show(cxOwnPlayers);
        TNVXDbGrid* players = grid();
        // Row 1 is the second player and column 1 his description. visualRect gives viewport
        // coordinates, which is why the clicks go to the viewport and not to the grid.
        const QPoint cell = players->visualRect(players->model()->index(1, 1)).center();
        // The grid starts on another row; the single click makes row 1 current, as the first press
        // of a real double click does, so the edit opens on that player.
        QTest::mouseClick(players->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(players->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(sets.exPlayers->State(), dsEdit);
        // The cast gives both sides of the comparison the same pointer type, which QCOMPARE needs.
        QCOMPARE(sets.exPlayers->CurrentObject(), static_cast<TObject*>(player(1)));
        QVERIFY(!players->isEnabled());
        // The grid is disabled during the edit, so the keys have to go somewhere useful: the first
        // thing to type is the jersey number.
        QCOMPARE(QApplication::focusWidget(), control("mePlayers", "Number"));
        sets.exPlayers->Cancel();
        QVERIFY(players->isEnabled());
    }

    // --- colours

    // The colour boxes show the page's team; a change edits that team alone and redraws its jersey;
    // cancelling puts the boxes back without editing again.
    void colourBoxesEditTheirTeam() {
        show(cxOwnTeam);
        auto* jersey = child<TNVXColorBox>("cbJerseyColor");
        auto* number = child<TNVXColorBox>("cbNumberColor");
        auto* maglia = child<TfmMaglia>("fmMaglia");
        QCOMPARE(jersey->Selected(), clRed);
        QCOMPARE(number->Selected(), clYellow);
        QCOMPARE(maglia->Jersey_Color(), clRed);
        QCOMPARE(child<TNVXColorBox>("cbOppJerseyColor")->Selected(), clNavy);
        QCOMPARE(sets.exSquadra->State(), dsBrowse);

        // Choosing a colour puts the team's dataset into edit by itself, and the jersey follows
        // the pending value before anything is posted.
        jersey->SetSelected(clGreen);
        QCOMPARE(sets.exSquadra->State(), dsEdit);
        QCOMPARE(sets.exSquadra->FieldByName(QStringLiteral("Jersey_Color"))->AsInteger(), int(clGreen));
        QCOMPARE(maglia->Jersey_Color(), clGreen);
        QCOMPARE(sets.exOpponents->State(), dsBrowse);
        QCOMPARE(child<TfmMaglia>("fmMagliaOpp")->Jersey_Color(), clNavy);

        sets.exSquadra->Cancel();
        QCOMPARE(jersey->Selected(), clRed);
        QCOMPARE(maglia->Jersey_Color(), clRed);
        // Setting a box normally starts an edit, as seen above. Putting the boxes back after a
        // cancel must not count as a choice, or the dataset would be in edit again at once.
        QCOMPARE(sets.exSquadra->State(), dsBrowse);
        QCOMPARE(game->Team()->Jersey_Color(), int(clRed));

        // Posted this time, so that the new colour reaches the team; the opponents' number colour
        // has to stay as init() set it.
        number->SetSelected(clBlue);
        sets.exSquadra->Post();
        QCOMPARE(game->Team()->Number_Color(), int(clBlue));
        QCOMPARE(game->Opponents()->Number_Color(), int(clWhite));
    }

    // The colour lists offer the standard colours by their names, none of the desktop's colours; a
    // colour of the desktop that a team holds from an older document is still shown and kept.
    void colourListsOfferShirtColours() {
        show(cxOwnTeam);
        const QStringList standard{"Black",  "Maroon", "Green", "Olive",  "Navy", "Purple",  "Teal", "Gray",
                                   "Silver", "Red",    "Lime",  "Yellow", "Blue", "Fuchsia", "Aqua", "White"};
        for (const char* name : {"cbJerseyColor", "cbNumberColor", "cbOppJerseyColor", "cbOppNumberColor"}) {
            auto* box = child<TNVXColorBox>(name);
            auto* list = qobject_cast<QListView*>(box->view());
            QVERIFY(list);
            QStringList offered;
            // The box also holds entries that its list hides, and count() includes them, so the
            // hidden rows are left out to get what the scout is really offered.
            for (int i = 0; i < box->count(); ++i)
                if (!list->isRowHidden(i)) offered << box->itemText(i);
            QCOMPARE(offered, standard);
        }
        auto* jersey = child<TNVXColorBox>("cbJerseyColor");
        // the arrow keys pass over the hidden ones too
        jersey->SetSelected(clWhite);
        jersey->setFocus();
        // White is the last colour on offer, so Down has nowhere to go and must not land on a
        // hidden entry. Up then goes to the colour listed before it, Aqua.
        QTest::keyClick(jersey, Qt::Key_Down);
        QCOMPARE(jersey->Selected(), clWhite);
        QTest::keyClick(jersey, Qt::Key_Up);
        QCOMPARE(jersey->Selected(), clAqua);
        // Choosing Aqua opened an edit. It is dropped so that the refresh below starts from a
        // browsing record.
        sets.exSquadra->Cancel();

        // Written straight to the team, past the dataset, as a loaded document would bring it; the
        // refresh makes the dataset read it again.
        game->Team()->SetJersey_Color(int(clBtnFace));
        sets.exSquadra->Refresh();
        show(cxOwnTeam);
        QCOMPARE(jersey->Selected(), clBtnFace);
        QCOMPARE(child<TfmMaglia>("fmMaglia")->Jersey_Color(), clBtnFace);
        // Changes the number colour alone and posts. The jersey colour has no visible entry in the
        // list, so this checks that the post writes it back unchanged instead of replacing it by
        // one of the offered colours.
        child<TNVXColorBox>("cbNumberColor")->SetSelected(clBlack);
        sets.exSquadra->Post();
        QCOMPARE(game->Team()->Jersey_Color(), int(clBtnFace));
        QCOMPARE(game->Team()->Number_Color(), int(clBlack));
    }

    // The jersey: the number in its colour on the jersey, the neck and armholes cut out in the colour
    // around it.
    void jerseyDrawing() {
        TfmMaglia maglia;
        QCOMPARE(maglia.size(), QSize(111, 95));
        maglia.SetJersey_Color(clRed);
        maglia.SetNumber_Color(clYellow);
        maglia.SetBackGroundColor(clBlue);
        QCOMPARE(maglia.font().family(), QStringLiteral("Arial"));
        QVERIFY(maglia.font().bold());
        // grab() draws the widget into a picture without showing a window. The points checked
        // below are coordinates in the fixed size of 111 by 95.
        const QImage image = maglia.grab().toImage();
        const auto at = [&](int x, int y) { return QColor(image.pixel(x, y)); };
        QCOMPARE(at(55, 2), QColor(Qt::blue));  // the neck
        QCOMPARE(at(1, 8), QColor(Qt::blue));   // an armhole
        QCOMPARE(at(108, 8), QColor(Qt::blue)); // the other
        QCOMPARE(at(4, 90), QColor(Qt::red));   // the shirt's foot
        QCOMPARE(at(30, 2), QColor(Qt::red));   // a shoulder
        // The exact shape of the digits depends on the font, so the test counts pixels instead of
        // checking positions. Smoothed edges mix two colours and aren't counted; 400 of the 10545
        // pixels is a low bound that still proves that a number was drawn.
        int yellow = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                yellow += at(x, y) == QColor(Qt::yellow) ? 1 : 0;
        QVERIFY2(yellow > 400, qPrintable(QString::number(yellow)));
        PanelFixture::Render(&maglia, QStringLiteral("Maglia"));
    }

    // Cells of rows the scout is not on take the colour of what they count.
    void gridColorRoles_data() {
        // A role of -1 means that the column has no colour of its own.
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("role");
        QTest::newRow("made") << "OK_T3" << int(caOK);
        QTest::newRow("missed") << "KO_T1" << int(caKO);
        QTest::newRow("percentage") << "PER_T2" << int(caPerc);
        QTest::newRow("rebounds") << "Total_Rebounds" << int(caPositive);
        QTest::newRow("foul against") << "OK_FA" << int(caPositive);
        QTest::newRow("turnover") << "KO_TO" << int(caNegative);
        QTest::newRow("points") << "Total_Points" << int(caTotal);
        QTest::newRow("minutes") << "Played_Time_str" << int(caTime);
        QTest::newRow("score") << "Score" << int(caScore);
        QTest::newRow("position") << "Position" << int(caPosition);
        QTest::newRow("name") << "Description" << -1;
        QTest::newRow("number") << "Number" << -1;
    }
    void gridColorRoles() {
        QFETCH(QString, field);
        QFETCH(int, role);
        const std::optional<TColorAttribute> found = FInputPages::GridColorRole(field);
        QCOMPARE(found ? int(*found) : -1, role);
        // Without a role there is no colour to expect in the cell, so the plain columns end with
        // the lookup.
        if (role < 0) return;
        show(cxOwnPlayers);
        QApplication::processEvents();
        // Row 2 is away from the current row, which the grid may draw in other colours.
        const QModelIndex index = grid()->model()->index(2, grid()->ColumnIndexByFieldName(field));
        // With 27 columns the cell may lie outside the view. It has to be scrolled in before the
        // picture is taken and its rectangle asked for, since both are in the coordinates of the
        // scrolled viewport.
        grid()->scrollTo(index);
        const QImage image = grid()->viewport()->grab().toImage();
        const QRect cell = grid()->visualRect(index);
        const QColor expected = NVGraphicUtils::ColorToQColor(
            QXConfig::GetConfig().GetColorByAttribute(TColorAttribute(role)), grid()->palette());
        // Two pixels in from the corner the cell's background shows, clear of its edge and of the
        // text.
        QCOMPARE(QColor(image.pixel(cell.left() + 2, cell.top() + 2)), expected);
    }

    // --- pictures

    // A logo from another folder is copied into the game's folder and kept by name; clearing it empties
    // the name only, on that team only.
    void logoCopiedIntoTheFolderAndCleared() {
        QTemporaryDir gameFolder;
        QTemporaryDir elsewhere;
        const QString source = writePicture(elsewhere.path(), QStringLiteral("lions.png"), Qt::green);
        // The other team gets a logo of its own, so that the end of the test can show that loading
        // and clearing on the own page left it alone.
        game->Opponents()->SetLogo(QStringLiteral("tigers.png"));
        writePicture(gameFolder.path(), QStringLiteral("tigers.png"), Qt::blue);
        pages->SetPartitaPath(gameFolder.path() + u'/');
        show(cxOwnTeam);
        auto* logo = child<FInputPages::TInputPicture>("pnLogo");
        // No logo is set yet, so the panel shows a placeholder; the logo and the wallpaper have
        // different ones.
        QVERIFY(logo->ShownFile().endsWith(QStringLiteral("/NoImage140X140.jpg")));
        QVERIFY(
            child<FInputPages::TInputPicture>("pnBackground")->ShownFile().endsWith(u"/NoImage160X120.jpg"));
        // The picture commands depend on the focus: the page offers them after one of its picture
        // panels has been clicked, and the focus on one page doesn't enable them for another.
        QVERIFY(!pages->CanChangePicture(cxOwnTeam));
        QTest::mouseClick(logo, Qt::LeftButton);
        QVERIFY(logo->hasFocus());
        QCOMPARE(logo->palette().color(QPalette::Window), NVXTypes::StyledSystemColor(clWindow));
        // the focus elsewhere, the panel takes its page's colour again
        auto* wallpaper = child<FInputPages::TInputPicture>("pnBackground");
        // This click goes to the picture inside the panel and the earlier one to the panel itself;
        // both have to give the panel the focus.
        QTest::mouseClick(wallpaper->Image(), Qt::LeftButton);
        QVERIFY(wallpaper->hasFocus());
        QCOMPARE(logo->palette().color(QPalette::Window),
                 pages->Page(cxOwnTeam)->palette().color(QPalette::Window));
        QTest::mouseClick(logo, Qt::LeftButton);
        QVERIFY(pages->CanChangePicture(cxOwnTeam));
        QVERIFY(!pages->CanChangePicture(cxOpponent));

        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({source}));
        pages->LoadPicture(cxOwnTeam);
        QCOMPARE(dialogs.Log().constFirst().File.InitialDir, gameFolder.path() + u'/');
        QCOMPARE(game->Team()->Logo(), QStringLiteral("lions.png"));
        // The dataset was browsing before the choice, so the change is posted at once and no edit
        // is left open. When an edit is already open the choice joins it, as the photo test
        // checks.
        QCOMPARE(sets.exSquadra->State(), dsBrowse);
        QVERIFY(QFile::exists(gameFolder.filePath(QStringLiteral("lions.png"))));
        QCOMPARE(logo->ShownFile(), gameFolder.filePath(QStringLiteral("lions.png")));
        // The pixel shows that the chosen picture is really displayed, which the file name alone
        // would not prove.
        QCOMPARE(logo->Image()->Picture().pixelColor(8, 8), QColor(Qt::green));

        dialogs.ExpectMessage(mrNo, QStringLiteral("Confirm \"Unlink\" of the image?"));
        pages->ClearPicture(cxOwnTeam);
        QCOMPARE(game->Team()->Logo(), QStringLiteral("lions.png"));
        dialogs.ExpectMessage(mrYes, QStringLiteral("Unlink"));
        pages->ClearPicture(cxOwnTeam);
        QCOMPARE(game->Team()->Logo(), QString());
        // Clearing takes away the link and not the file: the copy stays in the game's folder,
        // where something else may refer to it.
        QVERIFY(QFile::exists(gameFolder.filePath(QStringLiteral("lions.png"))));
        QVERIFY(logo->ShownFile().endsWith(QStringLiteral("/NoImage140X140.jpg")));
        QCOMPARE(game->Opponents()->Logo(), QStringLiteral("tigers.png"));

        show(cxOpponent);
        QCOMPARE(child<FInputPages::TInputPicture>("pnOppLogo")->ShownFile(),
                 gameFolder.filePath(QStringLiteral("tigers.png")));
    }

    // A photo chosen while the game has no folder yet stays where it is, by its full name; chosen while
    // the player is being edited, it goes with the edit.
    void photoWithoutFolderKeepsItsPath() {
        QTemporaryDir elsewhere;
        const QString source = writePicture(elsewhere.path(), QStringLiteral("ada.png"), Qt::red);
        pages->SetPartitaPath(QString());
        show(cxOwnPlayers);
        // The edit is opened before the picture is chosen, so the choice has to wait for the post
        // together with the player's other changes.
        sets.exPlayers->Edit();
        auto* photo = child<FInputPages::TInputPicture>("pnPicture");
        QTest::mouseClick(photo->Image(), Qt::LeftButton);
        QVERIFY(pages->CanChangePicture(cxOwnPlayers));
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({source}));
        QTest::mouseDClick(photo->Image(), Qt::LeftButton);
        // Still in edit: the choice wrote the field and left the posting to the scout. The panel
        // already shows the pending picture.
        QCOMPARE(sets.exPlayers->State(), dsEdit);
        QCOMPARE(playerField("Picture")->AsString(), source);
        QCOMPARE(photo->ShownFile(), source);
        sets.exPlayers->Post();
        QCOMPARE(player(0)->Picture(), source);
        // With no folder to copy into, the file must not be duplicated beside itself either, so
        // its folder still holds one file.
        QCOMPARE(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{QStringLiteral("ada.png")});
    }

    // A picture chosen from elsewhere never replaces a different file of its name in the game's folder:
    // it comes in under the first free "name (n)"; the same picture already there is taken as it is.
    void aChosenPictureKeepsTheFolderFiles_data() {
        QTest::addColumn<QStringList>("inFolder"); // "name:colour" of the files already there
        QTest::addColumn<QString>("stored");
        QTest::newRow("free name") << QStringList{} << "ada.png";
        QTest::newRow("another picture of the name") << QStringList{"ada.png:blue"} << "ada (2).png";
        QTest::newRow("the same picture") << QStringList{"ada.png:red"} << "ada.png";
        // The numbered names are compared too. "ada.png" is blue and differs from the red choice,
        // but "ada (2).png" has the same contents, so it is used again and no third file appears.
        QTest::newRow("the same picture copied before")
            << QStringList{"ada.png:blue", "ada (2).png:red"} << "ada (2).png";
        // Both names are taken by other pictures, blue and green, so the search goes on to the
        // first free one, "ada (3).png".
        QTest::newRow("two others") << QStringList{"ada.png:blue", "ada (2).png:green"} << "ada (3).png";
    }
    void aChosenPictureKeepsTheFolderFiles() {
        QFETCH(QStringList, inFolder);
        QFETCH(QString, stored);
        QTemporaryDir gameFolder;
        QTemporaryDir elsewhere;
        const QString source = writePicture(elsewhere.path(), QStringLiteral("ada.png"), Qt::red);
        QMap<QString, QByteArray> before;
        for (const QString& entry : inFolder) {
            // Splits an entry at its colon: "ada (2).png:green" gives the file "ada (2).png" and
            // the colour green. The contents are remembered to prove later that the file was not
            // touched.
            const QString name = entry.section(u':', 0, 0);
            writePicture(gameFolder.path(), name, QColor(entry.section(u':', 1)));
            QFile file(gameFolder.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            before.insert(name, file.readAll());
        }
        pages->SetPartitaPath(gameFolder.path() + u'/');
        show(cxOwnPlayers);
        auto* photo = child<FInputPages::TInputPicture>("pnPicture");
        QTest::mouseClick(photo->Image(), Qt::LeftButton);
        TScriptedDialogs dialogs;
        dialogs.ExpectOpenFile(TScriptedDialogs::Chosen({source}));
        QTest::mouseDClick(photo->Image(), Qt::LeftButton);
        QVERIFY(dialogs.VerifyDone());
        // No post is needed here: the dataset was browsing, so the double click and the choice
        // bring the name to the player directly.
        QCOMPARE(player(0)->Picture(), stored);
        QCOMPARE(photo->ShownFile(), gameFolder.filePath(stored));
        QCOMPARE(photo->Image()->Picture().pixelColor(8, 8), QColor(Qt::red));
        // The files are compared byte by byte, since a file replaced by another of the same name
        // would pass a check for its existence.
        for (auto it = before.cbegin(); it != before.cend(); ++it) {
            QFile file(gameFolder.filePath(it.key()));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QVERIFY2(file.readAll() == it.value(), qPrintable(it.key()));
        }
        // One file more is expected unless the stored name was already there: "two others" gives 2
        // + 1 = 3 files, "the same picture" 1 + 0 = 1.
        QCOMPARE(QDir(gameFolder.path()).entryList(QDir::Files).size(),
                 int(before.size()) + (before.contains(stored) ? 0 : 1));
    }

    // The pictures chosen while the game had no folder come into the folder it is saved in, by name,
    // beside what is there; a full name whose file has gone stays as it is.
    void picturesComeIntoTheFolderTheGameGets() {
        QTemporaryDir gameFolder;
        QTemporaryDir elsewhere;
        const QString photo = writePicture(elsewhere.path(), QStringLiteral("ada.png"), Qt::red);
        const QString logo = writePicture(elsewhere.path(), QStringLiteral("logo.png"), Qt::green);
        writePicture(gameFolder.path(), QStringLiteral("logo.png"), Qt::blue);
        const QString gone = elsewhere.filePath(QStringLiteral("gone.png"));
        // Three kinds of name: a full path whose file exists, a bare name that counts as already
        // being in the folder, and a full path whose file is missing. Just the first is to be
        // copied and shortened.
        player(0)->SetPicture(photo);
        player(1)->SetPicture(QStringLiteral("kept.png"));
        player(2)->SetPicture(gone);
        game->Opponents()->SetLogo(logo);
        // Works on the game itself, without the pages or their datasets, and covers the players'
        // photos as well as the teams' logos.
        TfmInputPages::TakePicturesIntoFolder(game.get(), gameFolder.path() + u'/');
        QCOMPARE(player(0)->Picture(), QStringLiteral("ada.png"));
        QVERIFY(QFile::exists(gameFolder.filePath(QStringLiteral("ada.png"))));
        QCOMPARE(player(1)->Picture(), QStringLiteral("kept.png"));
        QCOMPARE(player(2)->Picture(), gone);
        // The folder already has a blue "logo.png" and the chosen one is green, so the copy gets
        // the next free name and the team's logo has to be renamed with it.
        QCOMPARE(game->Opponents()->Logo(), QStringLiteral("logo (2).png"));
        QCOMPARE(QImage(gameFolder.filePath(QStringLiteral("logo.png"))).pixelColor(8, 8), QColor(Qt::blue));
        QCOMPARE(QImage(gameFolder.filePath(QStringLiteral("logo (2).png"))).pixelColor(8, 8),
                 QColor(Qt::green));
    }

    // --- the shot-map choice

    // The map choice shows only with the own shot map in use; a click on a court chooses its type,
    // drawn in the highlight colours; a started game keeps its type.
    void mapChoice() {
        show(cxGame);
        auto* maps = child<QGroupBox>("gbShootingMap");
        sets.exPartita->Edit();
        // Set to false and then to true, so that both changes are seen whatever value the game
        // starts with. The group has to react to the field while the edit is still open.
        // isVisible() also needs the page to be current and the form shown.
        sets.exPartita->FieldByName(QStringLiteral("UseShootingMap"))->SetAsBoolean(false);
        QVERIFY(!maps->isVisible());
        sets.exPartita->FieldByName(QStringLiteral("UseShootingMap"))->SetAsBoolean(true);
        QVERIFY(maps->isVisible());
        const auto courts = maps->findChildren<TPanelPicture*>();
        QCOMPARE(courts.size(), 2);
        for (const TPanelPicture* court : courts)
            QVERIFY(!court->Picture().isNull());
        QWidget* nba = child("pnMapNBA");
        QTest::mouseClick(nba, Qt::LeftButton);
        // Read while the dataset is still in edit: the chosen type is in the game at once, without
        // a post.
        QCOMPARE(game->ShootingMapType(), QStringLiteral("PRO"));
        QCOMPARE(nba->palette().color(QPalette::Window), CourtlogLib::GetHighlightColor());
        QVERIFY(child("pnMapStandard")->palette().color(QPalette::Window) !=
                CourtlogLib::GetHighlightColor());
        // The dataset is still in edit here, so the refusal of the second click has to come from
        // the started state and not from a closed record.
        pages->SetGameStarted(true);
        QTest::mouseClick(child("pnMapStandard"), Qt::LeftButton);
        QCOMPARE(game->ShootingMapType(), QStringLiteral("PRO"));
        sets.exPartita->Cancel();
    }

    // --- how the pages look

    // Every page at the dialog's smallest and a larger size: the edit panels are shown whole.
    void pagesFitTheWindow_data() {
        QTest::addColumn<QSize>("size");
        QTest::newRow("small") << QSize(1024, 700);
        QTest::newRow("large") << QSize(1400, 900);
    }
    void pagesFitTheWindow() {
        QFETCH(QSize, size);
        game->Team()->SetSex(QStringLiteral("F"));
        form->resize(size);
        // Indexed by the context's own value, so the list has to follow the order of the
        // enumeration from cxGame at 0 to cxScoring. The names only label the rendered pictures.
        const char* const names[] = {"Game", "OwnTeam", "OwnPlayers", "Opponent", "OppPlayers", "Scoring"};
        for (int context = cxGame; context <= cxScoring; ++context) {
            show(TContext(context));
            // Lets the pending layout work finish, since a scroll bar's visibility is settled only
            // when the page has its final size.
            QApplication::processEvents();
            const auto edits = pages->Page(TContext(context))->findChildren<TNVXDBMultiEdit*>();
            for (TNVXDBMultiEdit* edit : edits) {
                // Panels hidden in the present state of the page have no meaningful scroll bars,
                // so they are passed over.
                if (!edit->isVisible()) continue;
                QVERIFY2(!edit->horizontalScrollBar()->isVisible(), qPrintable(edit->objectName()));
                QVERIFY2(!edit->verticalScrollBar()->isVisible(), qPrintable(edit->objectName()));
            }
            // The size is part of the name, for instance "InputPageGame_1024x700", so the pictures
            // of the two sizes don't overwrite each other.
            PanelFixture::Render(form.get(), QStringLiteral("InputPage%1_%2x%3")
                                                 .arg(QLatin1String(names[context]))
                                                 .arg(size.width())
                                                 .arg(size.height()));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need, and runs the private slots. The
// included moc file is needed because the class with Q_OBJECT is declared in this source and not
// in a header.
QTEST_MAIN(TestFInputPages)
#include "tst_FInputPages.moc"
