// The players pages of the set-up dialog: the roster grid, the player's details and the roster rules
// (how many players, their codes, their order).

#include "app/setup/FInputPages.h"

#include "app/setup/FInputPagesParts.h"
#include "core/NVDB.h"
#include "core/NVDbLib.h"
#include "databinding/fields/NVLayout.h"
#include "app/config/QXConfig.h"
#include "controls/dialogs/NVDialogs.h"
#include "controls/base/NVXGuard.h"
#include "controls/base/NVXModalResult.h"
#include "core/NVGraphicUtils.h"
#include "core/NVLibMessages.h"
#include "databinding/grid/NVXDBGrid.h"
#include "databinding/grid/NVXDBGridPaint.h"
#include "databinding/controls/NVXLayoutControls.h"
#include "model/MScoring.h"
#include "model/MScoringRules.h"
#include "model/QXConsts.h"
#include "persistence/library/NVVaultMessages.h"
#include "platform/SysUtils.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

using namespace FInputPages;

namespace {

// The characters of a figure with its sign and thousands separators ("-15,838,416").
constexpr int shownChars(int value) {
    int digits = 1;
    for (; value >= 10; value /= 10)
        ++digits;
    return 1 + digits + (digits - 1) / 3;
}
// The evaluation's box holds the largest a player reaches within the scoring rules, whole.
constexpr int kScoreChars = shownChars(MScoring::MaxScore);

// The grid's columns: field, width in characters, title, and whether it holds a text (a figure's title
// stands over it from the right).
struct TRosterColumn {
    const char* field;
    int width;
    const char* title;
    bool text = false;
};
const TRosterColumn kRosterColumns[] = {{"Number", 4, "N°"},
                                        {"Description", 24, "Description", true},
                                        {"Position", 10, "Position", true},
                                        {"Total_Points", 6, "Points"},
                                        {"Played_Time_str", 7, "Minutes"},
                                        {"Score", kScoreChars, "Score"},
                                        {"OK_T1", 4, "FTM"},
                                        {"KO_T1", 4, "E1"},
                                        {"PER_T1", 6, "% FT"},
                                        {"OK_T2", 4, "FGM"},
                                        {"KO_T2", 4, "E2"},
                                        {"PER_T2", 6, "% FG"},
                                        {"OK_T3", 4, "3PM"},
                                        {"KO_T3", 4, "E3"},
                                        {"PER_T3", 6, "% 3P"},
                                        {"OK_OFF", 4, "OFF"},
                                        {"OK_DEF", 4, "DEF"},
                                        {"Total_Rebounds", 7, "Tot.Reb."},
                                        {"OK_BS", 4, "BS"},
                                        {"KO_BA", 4, "BA"},
                                        {"OK_ST", 4, "ST"},
                                        {"KO_TO", 4, "TO"},
                                        {"OK_AST", 4, "AST"},
                                        {"OK_FA", 4, "FA"},
                                        {"KO_PF", 4, "PF"},
                                        {"KO_TF", 4, "TF"},
                                        {"Id", 10, "Id player", true}};

// The width of the evaluation's column: the largest a player reaches within the scoring rules shows
// whole in it, in the bold the rows the scout is not on are painted in.
int scoreColumnWidth(const TNVXDbGrid* grid, const TField* score) {
    QFont bold = grid->font();
    bold.setBold(true);
    const QString largest = FormatFloat(score->DisplayFormat(), -double(MScoring::MaxScore));
    return NVXDBGridPaint::CellWidthFor(QFontMetrics(bold).horizontalAdvance(largest));
}

// Cells of rows the scout is not on are bold, in the colour of what they count.
void paintRosterCell(TNVXDbGrid* grid, QPainter& canvas, const QRect& rect, int dataCol, TColumn* column,
                     TGridDrawState state) {
    if (!column || state.testFlag(gdSelected) || state.testFlag(gdFocused)) return;
    QFont bold = canvas.font();
    bold.setBold(true);
    canvas.setFont(bold);
    if (const std::optional<TColorAttribute> role = GridColorRole(column->FieldName)) {
        const TColor color = QXConfig::GetConfig().GetColorByAttribute(*role);
        canvas.setBrush(NVGraphicUtils::ColorToQColor(color, grid->palette()));
        canvas.setPen(
            NVGraphicUtils::ColorToQColor(NVGraphicUtils::ContrastColor(color, true), grid->palette()));
    }
    grid->DefaultDrawColumnCell(canvas, rect, dataCol, column, state);
}

} // namespace

void TfmInputPages::buildPlayersPage(int side) {
    const bool own = side == 0;
    const TContext context = own ? cxOwnPlayers : cxOppPlayers;
    QWidget* page = addPage(context);
    TPlayersPage& players = d->players.at(size_t(side));
    players.title = NewTitle(page, own ? "lbRoster" : "lbOppRoster", QString());

    QStringList columns;
    for (const TRosterColumn& column : kRosterColumns) {
        // the grid's own short titles, also when the grid takes its titles from the fields again
        NVDbLib::SetPublishedStrProp(d->data.exPlayers->FieldByName(QLatin1String(column.field)),
                                     QStringLiteral("ColumnTitle"), QString::fromUtf8(column.title));
        // titles over their figures: texts from the left, numbers from the right
        columns << ColumnLine(column.field, column.width, column.title, !column.text);
    }
    players.grid = NewGrid(page, own ? "grPlayers" : "grOppPlayers", d->data.dsPlayers, columns);
    players.grid->OnDrawColumnCell = paintRosterCell;
    // The roster shows every column of its layout. The grid takes its columns when the roster opens, and
    // a roster still empty (a new game) hides the player's name, which the scout needs to tell apart two
    // players of one number.
    players.grid->AfterCreateColumnByLayout = [grid = players.grid,
                                               roster = d->data.exPlayers](TColumn* column) {
        column->Visible = true;
        if (column->FieldName == QLatin1String("Score"))
            column->Width =
                qMax(column->Width, scoreColumnWidth(grid, roster->FieldByName(column->FieldName)));
    };
    players.grid->viewport()->installEventFilter(this);
    players.grid->setMinimumHeight(150);

    // the details in two columns: who the player is, then what the game made of the player; with the
    // picture beside them within the smallest screen's width
    constexpr int kCaption = 11;
    constexpr int kName = 20;
    // the second column's longest caption is "Picture filename"
    constexpr int kSecondCaption = 14;
    constexpr int kSecond = kCaption + kName + 2 + kSecondCaption;
    players.edit = NewEdit(page, own ? "mePlayers" : "meOppPlayers", d->data.dsPlayers,
                           {
                               EditLine("Number", 5, "0", kCaption, "N°", kCaption),
                               EditLine("PlayerName", kName, "+0", kCaption, "Name", kCaption),
                               EditLine("PlayerSurname", kName, "+0", kCaption, "Surname", kCaption),
                               EditLine("PlayerNickname", kName, "+0", kCaption, "Nickname", kCaption),
                               EditLine("Position", 20, "+0", kCaption, "Position", kCaption),
                               EditLine("Height", 6, "+0", kCaption, "Height", kCaption),
                               EditLine("Weight", 8, "+0", kCaption, "Weight", kCaption),
                               EditLine("BirthDate", 12, "+0", kCaption, "Birth Date", kCaption),
                               EditLine("Sex", 16, "+0", kCaption, "Sex", kCaption),
                               EditLine("Id", 16, "0", kSecond, "Id player", kSecondCaption),
                               EditLine("StatusStr", 16, "+0", kSecond, "Status", kSecondCaption),
                               EditLine("Total_Points", 6, "+0", kSecond, "Points", kSecondCaption),
                               EditLine("Played_Time_str", 8, "+0", kSecond, "Minutes", kSecondCaption),
                               EditLine("Score", kScoreChars, "+0", kSecond, "Score", kSecondCaption),
                               EditLine("OK_AST", 6, "+0", kSecond, "AST", kSecondCaption),
                               EditLine("Picture", 16, "+0", kSecond, "Picture filename", kSecondCaption),
                           });

    players.picture = newPicture(own ? "pnPicture" : "pnOppPicture", QStringLiteral("Picture"),
                                 QStringLiteral("Picture"), page);
    players.picture->setFixedSize(150, 180);

    TNVXTitle* details =
        NewTitle(page, own ? "lbPlayerDetails" : "lbOppPlayerDetails", QStringLiteral("Player details"));

    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(players.title, 0, 0, 1, 3);
    grid->addWidget(players.grid, 1, 0, 1, 3);
    grid->addWidget(details, 2, 0, 1, 3);
    // the photo beside the details it belongs to; the free room stays at the right
    grid->addWidget(players.edit, 3, 0);
    grid->addWidget(players.picture, 3, 1, Qt::AlignTop);
    grid->setRowStretch(1, 1);
    grid->setColumnStretch(2, 1);
}

std::function<void()> FInputPages::ChainEvent(TDataSet* dataSet,
                                              TDataSet::TDataSetNotifyEvent TDataSet::*event,
                                              std::function<void()> handler) {
    TDataSet::TDataSetNotifyEvent before = dataSet->*event;
    dataSet->*event = [before, handler = std::move(handler)](TDataSet* sender) {
        if (before) before(sender);
        handler();
    };
    return [guard = QPointer<TDataSet>(dataSet), event, before] {
        if (guard) guard->*event = before;
    };
}

void TfmInputPages::hookRoster() {
    TNVVaultExposer* roster = d->data.exPlayers;
    d->unhook = {ChainEvent(roster, &TDataSet::BeforeInsert, [this] { rosterBeforeInsert(); }),
                 ChainEvent(roster, &TDataSet::AfterInsert, [this] { rosterAfterInsert(); }),
                 ChainEvent(roster, &TDataSet::BeforePost, [this] { rosterBeforePost(); }),
                 ChainEvent(roster, &TDataSet::AfterPost, [this] { rosterAfterPost(); }),
                 ChainEvent(roster, &TDataSet::BeforeDelete, [this] { rosterBeforeDelete(); })};
    // the minutes played as the scout reads them, "63:05"
    d->unhook.push_back(ChainEvent(roster, &TDataSet::OnCalcFields, [roster] {
        roster->FieldByName(QStringLiteral("Played_Time_str"))
            ->SetAsString(
                MScoring::PlayedTimeText(roster->FieldByName(QStringLiteral("Played_Time"))->AsDateTime()));
    }));
    d->playersLink.OnChange = [this](TField* field) {
        if (!field) refreshRosterTitle();
        if (!field || field->FieldName() == QLatin1String("Picture") ||
            field->FieldName() == QLatin1String("Sex"))
            showPlayerPicture();
    };
    d->playersLink.OnState = [this] { rosterStateChanged(); };
    d->playersLink.SetDataSource(d->data.dsPlayers);
}

void TfmInputPages::unhookRoster() {
    for (const auto& restore : d->unhook)
        restore();
    d->unhook.clear();
}

void TfmInputPages::InsertPlayer() {
    if (d->gameStarted) return;
    d->data.exPlayers->Append();
}

void TfmInputPages::DeletePlayer() {
    TNVVaultExposer* roster = d->data.exPlayers;
    if (d->gameStarted || !roster->Active() || roster->IsEmpty()) return;
    if (NVDialogs::MessageDlg(NVLibMessages::MsgConfermaCancellazione(), mtWarning, {mbYes, mbNo, mbCancel},
                              0) != mrYes)
        return;
    roster->Delete();
}

void TfmInputPages::rosterBeforeInsert() {
    // once the game has started its events name the players: the roster stays as it is
    if (d->gameStarted) throw EAbort(QString());
    const TQXTeam* team = d->PlayersTeam();
    const TQXGame* game = d->Game();
    if (!team) throw EAbort(QString());
    if (game && team->PlayersCount() >= game->Num_Players_Available())
        throw Exception(Format(QXConsts::MsgErrTroppiGiocatori(), {game->Num_Players_Available()}));
    d->nextPlayerId = team->NextPlayerId();
}

void TfmInputPages::rosterAfterInsert() {
    TNVVaultExposer* roster = d->data.exPlayers;
    roster->FieldByName(QStringLiteral("Id"))->SetAsString(d->nextPlayerId);
    // a new player starts on the bench as every player object does; its status is never typed
    if (const TQXTeam* team = d->PlayersTeam()) {
        const QString sex = team->Sex();
        if (sex == QLatin1String("M") || sex == QLatin1String("F"))
            roster->FieldByName(QStringLiteral("Sex"))->SetAsString(sex);
    }
}

void TfmInputPages::rosterBeforePost() {
    const TQXTeam* team = d->PlayersTeam();
    if (!team) return;
    // the record's code is not in the object until the post: look for it among the others
    const QString id = d->data.exPlayers->FieldByName(QStringLiteral("Id"))->AsString();
    const TQXPlayer* other = team->FindPlayer(id);
    if (other && other != d->data.exPlayers->CurrentObject())
        throw EDatabaseError(Format(NVVaultMessages::MsgErrIdAlreadyExist(), {id, other->Description()}));
}

void TfmInputPages::rosterAfterPost() {
    TQXTeam* team = d->PlayersTeam();
    if (!team) return;
    TNVVaultExposer* roster = d->data.exPlayers;
    const QString id = roster->FieldByName(QStringLiteral("Id"))->AsString();
    team->SortPlayersByNumber();
    roster->Refresh();
    roster->Locate(QStringLiteral("Id"), id);
}

void TfmInputPages::rosterBeforeDelete() {
    if (d->gameStarted) throw EAbort(QString());
}

void TfmInputPages::rosterStateChanged() {
    const bool editing = DB::IsEditMode(d->data.exPlayers->State());
    TPlayersPage& page = d->ShownPlayersPage();
    // The first detail takes the keyboard from the grid (a double click, Insert, Edit); a detail the
    // scout began typing into keeps it.
    const QWidget* focused = QApplication::focusWidget();
    const bool typing = focused && focused != page.edit && page.edit->isAncestorOf(focused);
    for (TPlayersPage& players : d->players)
        players.grid->setEnabled(!editing);
    if (editing && page.edit->isVisible() && !typing) page.edit->SetFocusEdit();
    refreshRosterTitle();
}

void TfmInputPages::refreshRosterTitle() {
    TPlayersPage& page = d->ShownPlayersPage();
    const TQXTeam* team = d->PlayersTeam();
    const int count = d->data.exPlayers->Active() ? d->data.exPlayers->RecordCount() : 0;
    // A club's name may run to a hundred characters, longer than the title on a small screen: the name
    // gives way, so that the number of players stays in sight. The language decides where it stands.
    const QChar mark(QChar::ObjectReplacementCharacter);
    const QString title = Format(QXConsts::MsgElencoGiocatori(), {QString(mark), count});
    const QString name = team ? team->Description() : QString();
    const int at = int(title.indexOf(mark));
    if (at < 0)
        page.title->SetCaption(title);
    else
        page.title->SetCaption(title.left(at) + name + title.mid(at + 1), at, int(name.size()));
}
