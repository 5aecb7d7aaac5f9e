// The players page of the game set-up over a real game: a grid and an edit panel laid out by lines, both
// over the roster exposer the form's datasets make, driven by keys and clicks.

#include "databinding/grid/NVXDBGrid.h"
#include "databinding/controls/NVXLayoutControls.h"
#include "databinding/forms/QXFormDataSets.h"

#include "common/ErrorRecorder.h"
#include "core/NVDB.h"
#include "model/EngineFixture.h"
#include "persistence/stream/VaultClasses.h"

#include <QDir>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTest>

using namespace ModelFixture;
using namespace QXFormDataSets;

class TestPlayersPage : public ModelTest {
    Q_OBJECT

    TVaultPtr<TQXGame> game;
    std::unique_ptr<QWidget> form;
    TInputDataSets sets{};
    TNVXDbGrid* grid = nullptr;
    TNVXDBMultiEdit* panel = nullptr;

    TQXPlayer* player(int index) const { return game->Team()->Players(index); }
    TField* field(const char* name) const { return sets.exPlayers->FieldByName(QString::fromLatin1(name)); }
    QLineEdit* edit(const char* name) const {
        return qobject_cast<QLineEdit*>(panel->GetEditControlByFieldName(QString::fromLatin1(name)));
    }
    // The text the grid shows for a field on a row.
    QString gridText(int row, const char* name) const {
        return grid->model()
            ->index(row, grid->ColumnIndexByFieldName(QString::fromLatin1(name)))
            .data()
            .toString();
    }
    void clickRow(int row) {
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                          grid->visualRect(grid->model()->index(row, 1)).center());
    }
    // Types over the whole text of a panel edit and leaves it with Tab, as the scout does.
    void retype(const char* name, const QString& text) {
        QLineEdit* line = edit(name);
        QVERIFY(line);
        line->setFocus(Qt::TabFocusReason);
        line->selectAll();
        QTest::keyClicks(line, text);
        QTest::keyClick(line, Qt::Key_Tab);
    }

    // Appends player "9" through the roster and fills it in the panel (an empty surname is left untyped).
    void appendPlayer(const QString& surname) {
        sets.exPlayers->Append();
        retype("Id", QStringLiteral("9"));
        retype("Number", QStringLiteral("23"));
        if (!surname.isEmpty()) retype("PlayerSurname", surname);
        retype("PlayerName", QStringLiteral("Nora"));
        retype("Description", QStringLiteral("Nora ") + surname);
    }

private slots:
    void init() {
        game = EngineFixture::MakeGame(3, 2);
        form = std::make_unique<QWidget>();
        form->setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        sets = CreateInputDataSets(form.get());
        grid = new TNVXDbGrid(form.get());
        grid->setObjectName(QStringLiteral("grPlayers"));
        panel = new TNVXDBMultiEdit(form.get());
        panel->setObjectName(QStringLiteral("mePlayers"));
        panel->SetCustomLayoutText(QStringList{
            "Id|10|0|12|1|\"Id player\"|LeftMiddle|11|RightJustify",
            "Number|3|+0|12|1|\"N°\"|LeftMiddle|11|RightJustify",
            "PlayerSurname|20|+0|12|1|\"Surname\"|LeftMiddle|11|RightJustify",
            "PlayerName|20|+0|12|1|\"Name\"|LeftMiddle|11|RightJustify",
            "Description|30|+0|12|1|\"Description\"|LeftMiddle|11|RightJustify",
        }
                                       .join(u'\n'));
        auto* layout = new QHBoxLayout(form.get());
        layout->addWidget(grid, 2);
        layout->addWidget(panel, 3);
        form->resize(900, 300);
        grid->SetDataSource(sets.dsPlayers);
        panel->SetDataSource(sets.dsPlayers);
        sets.exPartita->SetSubject(game.get());
        sets.exSquadra->SetSubject(game->Team());
        // the grid's columns are laid out over the open roster's fields
        grid->CreateStandardLayoutForFields(QStringLiteral("Number;PlayerSurname;PlayerName"), u';');
        form->show();
        form->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(form.get()));
    }
    void cleanup() {
        form.reset();
        game.reset();
    }

    // A click on a grid row moves the roster, and the panel shows that player.
    void clickingARowShowsThePlayer() {
        QCOMPARE(sets.exPlayers->RecordCount(), 3);
        QCOMPARE(panel->EditControlCount(), 5);
        QCOMPARE(edit("PlayerSurname")->text(), QStringLiteral("Player 1"));
        clickRow(2);
        QCOMPARE(sets.exPlayers->CurrentObject(), static_cast<TObject*>(player(2)));
        QCOMPARE(edit("Id")->text(), QStringLiteral("3"));
        QCOMPARE(edit("PlayerSurname")->text(), QStringLiteral("Player 3"));
        clickRow(0);
        QCOMPARE(edit("Number")->text(), QStringLiteral("4"));
        const QString dir = qEnvironmentVariable("COURTLOG_RENDER_DIR");
        if (!dir.isEmpty()) QVERIFY(form->grab().save(QDir(dir).filePath(QStringLiteral("PlayersPage.png"))));
    }

    // A surname typed in the panel and posted reaches the player object and the grid's row; Esc before
    // the post puts the old surname back everywhere.
    void typedSurnamePostsOrCancels() {
        clickRow(1);
        retype("PlayerSurname", QStringLiteral("Bianchi"));
        QCOMPARE(sets.exPlayers->State(), dsEdit);
        QCOMPARE(field("PlayerSurname")->AsString(), QStringLiteral("Bianchi"));
        sets.exPlayers->Post();
        QCOMPARE(player(1)->PlayerSurname(), QStringLiteral("Bianchi"));
        QCOMPARE(gridText(1, "PlayerSurname"), QStringLiteral("Bianchi"));

        retype("PlayerSurname", QStringLiteral("Verdi"));
        QCOMPARE(sets.exPlayers->State(), dsEdit);
        QLineEdit* surname = edit("PlayerSurname");
        surname->setFocus(Qt::TabFocusReason);
        QTest::keyClick(surname, Qt::Key_Escape);
        sets.exPlayers->Cancel();
        QCOMPARE(sets.exPlayers->State(), dsBrowse);
        QCOMPARE(player(1)->PlayerSurname(), QStringLiteral("Bianchi"));
        QCOMPARE(surname->text(), QStringLiteral("Bianchi"));
        QCOMPARE(gridText(1, "PlayerSurname"), QStringLiteral("Bianchi"));
    }

    // Esc in an edit that was typed over but not left gives back the field's text without editing it.
    void escapeInTheEditRestoresIt() {
        QLineEdit* surname = edit("PlayerSurname");
        surname->setFocus(Qt::TabFocusReason);
        surname->selectAll();
        QTest::keyClicks(surname, QStringLiteral("Gialli"));
        QCOMPARE(surname->text(), QStringLiteral("Gialli"));
        QTest::keyClick(surname, Qt::Key_Escape);
        QCOMPARE(surname->text(), QStringLiteral("Player 1"));
        QCOMPARE(field("PlayerSurname")->AsString(), QStringLiteral("Player 1"));
        QCOMPARE(player(0)->PlayerSurname(), QStringLiteral("Player 1"));
    }

    // A player inserted through the roster and filled in the panel joins the side and the grid.
    void insertedPlayerJoinsTheSide() {
        appendPlayer(QStringLiteral("Neri"));
        sets.exPlayers->Post();
        QCOMPARE(game->Team()->PlayersCount(), 4);
        TQXPlayer* added = game->Team()->FindPlayer(QStringLiteral("9"));
        QVERIFY(added);
        QCOMPARE(added->Number(), 23);
        QCOMPARE(added->PlayerSurname(), QStringLiteral("Neri"));
        QCOMPARE(grid->model()->rowCount(), 4);
        QCOMPARE(gridText(3, "PlayerSurname"), QStringLiteral("Neri"));
    }

    // A required field left empty refuses the post: the object's check names the field, the insert
    // stays open (its object already in the side, as an insert is until cancelled); leaving the row in
    // the grid reports the same error instead of throwing out of the click; the surname typed, it posts.
    void requiredFieldLeftEmptyRefusesThePost() {
        appendPlayer(QString());
        try {
            sets.exPlayers->Post();
            QFAIL("posted a player without a surname");
        } catch (const EVaultError& error) {
            QVERIFY2(error.Message().contains(QStringLiteral("surname")), qPrintable(error.Message()));
        }
        QCOMPARE(sets.exPlayers->State(), dsInsert);

        TErrorRecorder errors;
        grid->setFocus(Qt::MouseFocusReason);
        clickRow(0);
        QCOMPARE(errors.Messages().size(), 1);
        QVERIFY2(errors.Messages().constFirst().contains(QStringLiteral("surname")),
                 qPrintable(errors.Messages().constFirst()));
        QCOMPARE(sets.exPlayers->State(), dsInsert);

        retype("PlayerSurname", QStringLiteral("Neri"));
        sets.exPlayers->Post();
        QCOMPARE(sets.exPlayers->State(), dsBrowse);
        QCOMPARE(game->Team()->PlayersCount(), 4);
        QCOMPARE(game->Team()->FindPlayer(QStringLiteral("9"))->PlayerSurname(), QStringLiteral("Neri"));
    }
};

QTEST_MAIN(TestPlayersPage)
#include "tst_PlayersPage.moc"
