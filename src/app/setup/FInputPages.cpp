/*
 * Builds the six pages of the input dialog and keeps the parts that data binding cannot fill in
 * step with the record. The constructor prepares the dataset fields first, then builds each page
 * from text layout lines bound to a data source, and hooks the roster last. Map choice, jersey
 * colours and pictures are plain widgets, so links on the game and team sources call the show
 * methods whenever a record changes, and ShowPage calls them again when a page comes up. User
 * choices go the other way, from an event or signal into the exposer or the game. All methods
 * share the private data in d, where gameStarted locks the rules and settingColors tells a refresh
 * from a choice.
 */
#include "app/setup/FInputPages.h"

#include "app/shell/CourtlogLib.h"
#include "app/setup/FInputPagesParts.h"
#include "core/NVDB.h"
#include "databinding/fields/NVLayout.h"
#include "app/setup/FMaglia.h"
#include "app/live/FStatGrid.h"
#include "controls/edits/NVXColorBox.h"
#include "controls/base/NVXGuard.h"
#include "controls/style/NVXTypes.h"
#include "databinding/fields/NVFields.h"
#include "databinding/grid/NVXDBGrid.h"
#include "databinding/controls/NVXLayoutControls.h"
#include "model/MScoring.h"
#include "model/MScoringViews.h"
#include "model/QXFakeConnector.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

using namespace FInputPages;

namespace {

// The settings of the game that shape how it is played: fixed once the game has started.
const char* const kGameRules[] = {"Regular_quarter_count", "Regular_Quarter_Duration",
                                  "Extratime_Duration",    "Bonus_Fouls",
                                  "Num_Players_Available", "Num_Players",
                                  "Fouls_for_expulsion",   "AutoStopTimeOnFouls",
                                  "UseShootingMap",        "UseShootingMap_Opponents"};

// addPage indexes this table with the TContext value itself, so the order here must follow the
// enumeration and a new page needs its entry at the matching place.
const char* const kPageNames[] = {"tsGame",     "tsOwnTeam",    "tsOwnPlayers",
                                  "tsOpponent", "tsOppPlayers", "tsScoring"};

// The map types of the shot-map choice, in the order the pictures are shown, with their titles.
struct TMapType {
    // Serves twice: it is the value stored in the game as its map type, and the folder under the
    // images path that holds the picture, as in "STD/Shooting_map.gif".
    const char* type;
    const char* title;
    // Object name of the panel. The title's name is derived from it by replacing the first two
    // characters, so it needs a two-letter prefix.
    const char* name;
};
// The position in this table is the index that the event filter passes to chooseMap. The loops
// over the panels run to 2 and d->maps is filled entry by entry from here, so a further type means
// changing those as well.
const TMapType kMapTypes[] = {{"STD", "Standard", "pnMapStandard"}, {"PRO", "NBA", "pnMapNBA"}};

QLabel* newLabel(QWidget* parent, const char* name, const QString& text) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

} // namespace

namespace FInputPages {

// Composes one layout line for an edit with its caption on the left. EditLine("Season", 24, "0",
// 13, "Season", 13) gives Season|24|0|13|1|"Season"|LeftMiddle|13|RightJustify. The caption goes
// in unescaped between quotes and bars, so it should contain neither. It must not contain a
// percent sign followed by a digit either, because the next arg() call would take that for a place
// marker.
QString EditLine(const char* field, int width, const char* top, int left, const char* caption,
                 int captionWidth) {
    return QStringLiteral("%1|%2|%3|%4|1|\"%5\"|LeftMiddle|%6|RightJustify")
        .arg(QLatin1String(field))
        .arg(width)
        .arg(QLatin1String(top))
        .arg(left)
        .arg(QString::fromUtf8(caption))
        .arg(captionWidth);
}

// Counterpart of EditLine for check boxes. The caption belongs to the box, so its width is 0 and
// it is left justified. The top is fixed at "+0", which places the box relative to the line before
// it, so a check line is meant to follow another line.
QString CheckLine(const char* field, int left, const char* caption) {
    // width -1: the box takes its caption's width, translated or not
    return QStringLiteral("%1|-1|+0|%2|1|\"%3\"|LeftMiddle|0|LeftJustify")
        .arg(QLatin1String(field))
        .arg(left)
        .arg(QString::fromUtf8(caption));
}

// Layout line of a grid column. Top and left stay empty since a column has no position of its own:
// ColumnLine("Description", 18, "Description", false) gives
// Description|18|||1|"Description"|TopLeft|0|LeftJustify. The order of the columns is the order of
// the lines.
QString ColumnLine(const char* field, int width, const char* title, bool rightAligned) {
    return QStringLiteral("%1|%2|||1|\"%3\"|TopLeft|0|%4")
        .arg(QLatin1String(field))
        .arg(width)
        .arg(QString::fromUtf8(title))
        .arg(rightAligned ? QStringLiteral("RightJustify") : QStringLiteral("LeftJustify"));
}

// Creates a bound edit panel whose controls come from the layout lines, one per line. The order of
// the lines matters beyond the looks: FirstField asks for control 0 to place the focus.
TNVXDBMultiEdit* NewEdit(QWidget* parent, const char* name, TNVDataSource* source, const QStringList& lines) {
    auto* edit = new TNVXDBMultiEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFrameShape(QFrame::NoFrame);
    edit->SetDataSource(source);
    edit->SetCustomLayoutText(lines.join(u'\n'));
    edit->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Sizes the panel to what the layout needs, and is assigned before RefreshLayout so that an
    // arrangement made by that call is covered too. The height is fixed to the whole edit area,
    // while the minimum width stops at 900: an area 600 wide asks for 600, one 1100 wide asks for
    // 900 and leaves the page narrower than its content.
    edit->AfterArrangeControls = [edit](QObject*) {
        edit->setMinimumWidth(qMin(edit->EditAreaWidth(), 900));
        edit->setFixedHeight(edit->EditAreaHeight());
    };
    edit->RefreshLayout();
    return edit;
}

TNVXTitle* NewTitle(QWidget* parent, const char* name, const QString& caption) {
    auto* title = new TNVXTitle(parent);
    title->setObjectName(QString::fromLatin1(name));
    title->SetCaption(caption);
    title->SetAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // One and a half times the font height plus 4, in integer arithmetic: a font 15 high gives 45
    // / 2 = 22, plus 4, so 26. The bar therefore grows with the font instead of clipping it.
    title->setMinimumHeight(QFontMetrics(title->font()).height() * 3 / 2 + 4);
    title->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    return title;
}

// Creates a grid for looking and choosing only: cell editing is taken out of the options, a click
// selects the whole row, and the selected row stays marked while the focus is in another control.
// Changes to a record are made through its dataset, not in the cells.
TNVXDbGrid* NewGrid(QWidget* parent, const char* name, TNVDataSource* source, const QStringList& columns) {
    auto* grid = new TNVXDbGrid(parent);
    grid->setObjectName(QString::fromLatin1(name));
    grid->SetOptions((grid->Options() & ~TDBGridOptions(dgEditing)) | dgRowSelect | dgAlwaysShowSelection);
    grid->SetReadOnly(true);
    grid->SetDataSource(source);
    TNVCustomLayout layout;
    layout.SetLines(columns);
    grid->SetCustomLayout(layout);
    return grid;
}

// Looks up the colour role of a column by its exact, case-sensitive field name; no value means the
// column has no role of its own. prepareFields uses the same table to decide which player fields
// become visible, so adding a name here also makes that field of the roster visible.
std::optional<TColorAttribute> GridColorRole(const QString& fieldName) {
    static const QHash<QString, TColorAttribute> roles{
        {QStringLiteral("OK_T1"), caOK},           {QStringLiteral("OK_T2"), caOK},
        {QStringLiteral("OK_T3"), caOK},           {QStringLiteral("KO_T1"), caKO},
        {QStringLiteral("KO_T2"), caKO},           {QStringLiteral("KO_T3"), caKO},
        {QStringLiteral("PER_T1"), caPerc},        {QStringLiteral("PER_T2"), caPerc},
        {QStringLiteral("PER_T3"), caPerc},        {QStringLiteral("OK_OFF"), caPositive},
        {QStringLiteral("OK_DEF"), caPositive},    {QStringLiteral("OK_ST"), caPositive},
        {QStringLiteral("OK_AST"), caPositive},    {QStringLiteral("OK_BS"), caPositive},
        {QStringLiteral("OK_FA"), caPositive},     {QStringLiteral("Total_Rebounds"), caPositive},
        {QStringLiteral("KO_PF"), caNegative},     {QStringLiteral("KO_TF"), caNegative},
        {QStringLiteral("KO_TO"), caNegative},     {QStringLiteral("KO_BA"), caNegative},
        {QStringLiteral("Total_Points"), caTotal}, {QStringLiteral("Played_Time_str"), caTime},
        {QStringLiteral("Score"), caScore},        {QStringLiteral("Position"), caPosition}};
    const auto found = roles.constFind(fieldName);
    if (found == roles.constEnd()) return std::nullopt;
    return *found;
}

} // namespace FInputPages

// ---------------------------------------------------------------------------------------------------

TQXGame* TfmInputPages::TPrivate::Game() const {
    // The game behind the exposer, or null when the exposer has no subject or one of another
    // class. Callers have to check, as showMapChoice and chooseMap do.
    return dynamic_cast<TQXGame*>(data.exPartita->Subject());
}

// The players' exposer has the team as its subject, so this is the team whose roster is shown, or
// null when none is bound.
TQXTeam* TfmInputPages::TPrivate::PlayersTeam() const {
    return dynamic_cast<TQXTeam*>(data.exPlayers->Subject());
}

// Both players pages share a single exposer, and its master source tells which side it is showing
// now. Any master other than the opponents' source, none included, counts as the own side.
bool TfmInputPages::TPrivate::ShowsOpponents() const {
    return data.exPlayers->MasterSource() == data.dsOpponents;
}

// A context that is not a players page falls back to the page of the side the shared exposer
// shows, so the caller gets a valid page in every case.
TPlayersPage& TfmInputPages::TPrivate::PlayersPage(TContext context) {
    if (context == cxOwnPlayers) return players[0];
    if (context == cxOppPlayers) return players[1];
    return ShownPlayersPage();
}

TPlayersPage& TfmInputPages::TPrivate::ShownPlayersPage() {
    return players[ShowsOpponents() ? 1 : 0];
}

// The parent is also the widget parent of every page, since addPage reads it back through
// parent(). The order of the steps matters: the team entries get their exposers and sources first,
// because prepareFields walks over them and buildTeamPage binds its controls to them.
TfmInputPages::TfmInputPages(const QXFormDataSets::TInputDataSets& data, QWidget* pageParent)
    : QObject(pageParent), d(std::make_unique<TPrivate>()) {
    setObjectName(QStringLiteral("fmInputPages"));
    d->data = data;
    d->teams[0].exposer = data.exSquadra;
    d->teams[0].source = data.dsSquadra;
    d->teams[1].exposer = data.exOpponents;
    d->teams[1].source = data.dsOpponents;
    prepareFields();
    buildGamePage();
    buildTeamPage(0);
    buildPlayersPage(0);
    buildTeamPage(1);
    buildPlayersPage(1);
    buildScoringPage();
    hookRoster();
}

TfmInputPages::~TfmInputPages() {
    // The page widgets may be gone already, the datasets may outlive the pages or be gone too: nothing
    // of the pages is to hear of them any more, and their events are as they were.
    for (TPageLink* link : {&d->gameLink, &d->playersLink, &d->teams[0].link, &d->teams[1].link}) {
        // The handlers are cleared before the source is detached, so a notification raised by the
        // detaching has no lambda left to run and cannot reach page widgets that were already
        // deleted.
        link->OnChange = nullptr;
        link->OnState = nullptr;
        link->SetDataSource(nullptr);
    }
    unhookRoster();
}

// Sets up the dataset fields once, before any control is bound to them. The team created here is a
// throwaway object on a fake connector, needed only to ask the model for the values and captions
// of the "Sex" attribute; no team of the game is touched.
void TfmInputPages::prepareFields() {
    // the sex is chosen among the values a team allows, shown with their captions
    const TVaultPtr<TQXTeam> team(TVaultObject::Create<TQXTeam>(QXFakeConnector::FakeConnector()));
    // The two lists run in parallel: the caption at a position describes the value at the same
    // position, so neither may be sorted or filtered alone.
    QStringList values;
    QStringList captions;
    team->GetAttributeValues(QStringLiteral("Sex"), values);
    team->GetAttributeValueCaptions(QStringLiteral("Sex"), captions);
    for (TDataSet* dataSet :
         {static_cast<TDataSet*>(d->data.exSquadra), static_cast<TDataSet*>(d->data.exOpponents),
          static_cast<TDataSet*>(d->data.exPlayers)}) {
        TField* sex = dataSet->FieldByName(QStringLiteral("Sex"));
        TStringList* allowed = NVFields::GetFieldAllowedValues(sex);
        TStringList* descriptions = NVFields::GetFieldAllowedValueDescriptions(sex);
        // Emptied first, because the entries are appended below and anything already listed would
        // otherwise appear beside the model's values.
        allowed->Clear();
        descriptions->Clear();
        for (const QString& value : values)
            allowed->Add(value);
        for (const QString& caption : captions)
            descriptions->Add(caption);
    }
    // The picture names are never typed, but the picture commands store them through the record:
    // the panels keep them read-only, the fields take what the commands write.
    for (TTeamPage& side : d->teams) {
        side.exposer->FieldByName(QStringLiteral("Logo"))->SetReadOnly(false);
        side.exposer->FieldByName(QStringLiteral("Background"))->SetReadOnly(false);
    }
    d->data.exPlayers->FieldByName(QStringLiteral("Picture"))->SetReadOnly(false);
    // A player's status and statistics change only through the events of the game: a counter typed
    // over here would disagree with the events, while the panels, the evaluation and every export
    // read the counter.
    d->data.exPlayers->FieldByName(QStringLiteral("Status"))->SetReadOnly(true);
    for (const QString& code : MScoring::StatisticCodes())
        d->data.exPlayers->FieldByName(code)->SetReadOnly(true);
    // the roster grid shows the statistics the details leave out
    for (const auto& field : d->data.exPlayers->Fields())
        if (GridColorRole(field->FieldName())) field->SetVisible(true);
}

// Creates the empty page, names it from kPageNames and records it under its context, which is
// where Page() finds it. The builders call it first and then fill the widget it returns.
QWidget* TfmInputPages::addPage(TContext context) {
    auto* page = new QWidget(qobject_cast<QWidget*>(parent()));
    page->setObjectName(QString::fromLatin1(kPageNames[context]));
    d->pages.at(context) = page;
    return page;
}

// --- the game page -----------------------------------------------------------------------------------

void TfmInputPages::buildGamePage() {
    QWidget* page = addPage(cxGame);
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);

    constexpr int kCaption = 13;
    // The caption width is also passed as the left position of the controls, so the
    // right-justified captions end where the edits begin and all edits line up. The other panels
    // follow the same scheme.
    d->meGame = NewEdit(page, "meGame", d->data.dsPartita,
                        {EditLine("Season", 24, "0", kCaption, "Season", kCaption),
                         EditLine("Competition", 36, "+0", kCaption, "Competition", kCaption),
                         EditLine("Turn", 36, "+0", kCaption, "Turn/Day", kCaption),
                         EditLine("Place", 44, "+0", kCaption, "Location", kCaption),
                         EditLine("Date_Time", 17, "+0", kCaption, "Date-Time", kCaption),
                         EditLine("Description", 56, "+0", kCaption, "Description", kCaption),
                         EditLine("Id", 36, "+0", kCaption, "Id", kCaption)});
    constexpr int kRuleCaption = 27;
    // The ten fields of this panel are the ten names in kGameRules. A rule added here has to be
    // added there too if it is to be locked once the game has started.
    d->meSpecifics = NewEdit(
        page, "meGameSpecifics", d->data.dsPartita,
        {EditLine("Regular_quarter_count", 5, "0", kRuleCaption, "N° of regular quarters", kRuleCaption),
         EditLine("Regular_Quarter_Duration", 5, "+0", kRuleCaption, "Duration of regular quarter",
                  kRuleCaption),
         EditLine("Extratime_Duration", 5, "+0", kRuleCaption, "Extra time duration", kRuleCaption),
         EditLine("Bonus_Fouls", 5, "+0", kRuleCaption, "Fouls bonus", kRuleCaption),
         EditLine("Num_Players_Available", 5, "+0", kRuleCaption, "N° of substitutes", kRuleCaption),
         EditLine("Num_Players", 5, "+0", kRuleCaption, "N° of players on court", kRuleCaption),
         EditLine("Fouls_for_expulsion", 5, "+0", kRuleCaption, "Fouls for auto sent-off", kRuleCaption),
         CheckLine("AutoStopTimeOnFouls", kRuleCaption, "Auto stop timer on fouls"),
         CheckLine("UseShootingMap", kRuleCaption, "Manage own shooting map"),
         CheckLine("UseShootingMap_Opponents", kRuleCaption, "Manage opponent shooting map")});
    d->grQuarters = NewGrid(page, "grQuarters", d->data.dsQuarters,
                            {ColumnLine("Description", 18, "Description", false),
                             ColumnLine("TextTeamPoints", 10, "Own pts.", false),
                             ColumnLine("TextOpponents_Points", 10, "Opp.pts.", false)});
    d->grQuarters->setMinimumHeight(120);

    // the court pictures of the shot-map choice, side by side
    auto* maps = new QGroupBox(QStringLiteral("Shooting-Map selection"), page);
    maps->setObjectName(QStringLiteral("gbShootingMap"));
    d->gbShootingMap = maps;
    auto* mapsLayout = new QVBoxLayout(maps);
    for (int i = 0; i < 2; ++i) {
        TMapChoice& choice = d->maps.at(size_t(i));
        choice.mapType = QString::fromLatin1(kMapTypes[i].type);
        choice.panel = new QFrame(maps);
        choice.panel->setObjectName(QString::fromLatin1(kMapTypes[i].name));
        // Without this a plain frame would not paint the Window colour of its palette, and the
        // highlight that showMapChoice sets for the chosen map would not show.
        choice.panel->setAutoFillBackground(true);
        choice.panel->setCursor(Qt::PointingHandCursor);
        // A QFrame has no click signal, so presses are caught in eventFilter. Qt hands a press
        // that a child widget ignores on to its parent, which lets the panel react to a press over
        // its title as well.
        choice.panel->installEventFilter(this);
        auto* box = new QVBoxLayout(choice.panel);
        box->setContentsMargins(4, 4, 4, 4);
        choice.title = new QLabel(QString::fromLatin1(kMapTypes[i].title), choice.panel);
        // "pnMapNBA" titled by "lbMapNBA"
        choice.title->setObjectName(QStringLiteral("lb") + choice.panel->objectName().mid(2));
        choice.title->setAlignment(Qt::AlignCenter);
        QFont bold = choice.title->font();
        bold.setBold(true);
        choice.title->setFont(bold);
        choice.picture = new TPanelPicture(choice.panel);
        choice.picture->setMinimumSize(150, 140);
        choice.picture->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        box->addWidget(choice.title);
        box->addWidget(choice.picture, 1);
        mapsLayout->addWidget(choice.panel, 1);
    }

    grid->addWidget(NewTitle(page, "lbGameData", QStringLiteral("Game Day, place and other data")), 0, 0, 1,
                    2);
    grid->addWidget(d->meGame, 1, 0, 1, 2);
    grid->addWidget(NewTitle(page, "lbGameSpecifics", QStringLiteral("Game specifics")), 2, 0);
    grid->addWidget(d->meSpecifics, 3, 0);
    grid->addWidget(NewTitle(page, "lbQuarters", QStringLiteral("Quarter summary")), 4, 0);
    grid->addWidget(d->grQuarters, 5, 0);
    // Covers rows 2 to 5 of the second column, beside the game specifics and the quarter summary.
    // Row 5 takes the spare height, so the quarters grid and the court pictures grow together.
    grid->addWidget(maps, 2, 1, 4, 1);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    grid->setRowStretch(5, 1);

    // A null field means the record as a whole may have changed. Of the single fields only
    // "UseShootingMap" matters, as it decides whether the choice is visible; typing in the others
    // causes no redraw.
    d->gameLink.OnChange = [this](TField* field) {
        if (!field || field->FieldName() == QLatin1String("UseShootingMap")) showMapChoice();
    };
    d->gameLink.OnState = [this] { showMapChoice(); };
    // Connected last: a notification may arrive from here on, and showMapChoice uses the group box
    // and the panels built above.
    d->gameLink.SetDataSource(d->data.dsPartita);
}

// Handles presses on the map panels and double clicks on the roster grids. Both are consumed by
// returning true, even when the action behind them turns out to do nothing; every other event goes
// on to its receiver.
bool TfmInputPages::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 2; ++i)
            if (watched == d->maps.at(size_t(i)).panel) {
                NVXGuard::Run([this, i] { chooseMap(i); });
                return true;
            }
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The grid's mouse events arrive at its viewport, so that is the object to compare with,
        // not the grid. Both grids lead to the same exposer, which already shows the side of the
        // visible page.
        for (TPlayersPage& players : d->players)
            if (watched == players.grid->viewport()) {
                // a double click edits the player the first click moved to
                NVXGuard::Run([this] {
                    // Starts an edit only on an open, non-empty roster that is not being edited: a
                    // double click during an insert or edit leaves that record as it is.
                    TNVVaultExposer* roster = d->data.exPlayers;
                    if (roster->Active() && !roster->IsEmpty() && !DB::IsEditMode(roster->State()))
                        roster->Edit();
                });
                return true;
            }
    }
    return QObject::eventFilter(watched, event);
}

// Brings the map choice in line with the game: visible only while the game is open and uses the
// own shooting map, with the panel of the stored map type highlighted. It is safe to call
// repeatedly, as it derives everything from the current state.
void TfmInputPages::showMapChoice() {
    TField* use = d->data.exPartita->Active() ? d->data.exPartita->FindField(QStringLiteral("UseShootingMap"))
                                              : nullptr;
    d->gbShootingMap->setVisible(use && use->AsBoolean());
    const TQXGame* game = d->Game();
    const QString chosen = game ? game->ShootingMapType() : QString();
    for (TMapChoice& choice : d->maps) {
        // The picture is loaded on the first call and kept; as long as it is still null, each
        // later call tries again.
        if (choice.picture->Picture().isNull())
            choice.picture->LoadFromFile(MScoring::ImagesPath() + choice.mapType +
                                         QStringLiteral("/Shooting_map.gif"));
        const bool selected = choice.mapType.compare(chosen, Qt::CaseInsensitive) == 0;
        // Starts from the group's palette each time, so a panel that is no longer chosen loses its
        // highlight without a separate reset.
        QPalette palette = d->gbShootingMap->palette();
        if (selected) {
            palette.setColor(QPalette::Window, CourtlogLib::GetHighlightColor());
            palette.setColor(QPalette::WindowText, NVXTypes::StyledSystemColor(clHighlightText));
        }
        choice.panel->setPalette(palette);
        choice.title->setPalette(palette);
    }
}

// Writes the map type straight to the game object instead of through the exposer, so no record
// edit is started, and then redraws the choice itself. Nothing happens without a game or after the
// start of play, in line with the arrow cursor that SetGameStarted gives the panels.
void TfmInputPages::chooseMap(int index) {
    TQXGame* game = d->Game();
    if (!game || d->gameStarted) return;
    game->SetShootingMapType(d->maps.at(size_t(index)).mapType);
    showMapChoice();
}

// --- the team pages ----------------------------------------------------------------------------------

void TfmInputPages::buildTeamPage(int side) {
    // Side 0 is the own team and 1 the opponents, the same index as in d->teams. Both pages are
    // built by this one method and differ only in object names, title and data source.
    const bool own = side == 0;
    const TContext context = own ? cxOwnTeam : cxOpponent;
    QWidget* page = addPage(context);
    TTeamPage& team = d->teams.at(size_t(side));
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(4, 4, 4, 4);

    // the fields, the colours and the jersey side by side within the smallest screen's width
    constexpr int kCaption = 13;
    team.edit = NewEdit(page, own ? "meTeam" : "meOpponents", team.source,
                        {EditLine("Description", 34, "0", kCaption, "Team Name", kCaption),
                         EditLine("Lable", 5, "+0", kCaption, "Team Label", kCaption),
                         EditLine("Sex", 16, "+0", kCaption, "Sex", kCaption),
                         EditLine("Coach", 30, "+0", kCaption, "Coach", kCaption),
                         EditLine("Team_manager", 30, "+0", kCaption, "Team manager", kCaption),
                         EditLine("Points", 6, "+0", kCaption, "Pts", kCaption),
                         EditLine("Tot_Fouls", 6, "+0", kCaption, "Team fouls", kCaption),
                         EditLine("Logo", 30, "+0", kCaption, "Team logo", kCaption),
                         EditLine("Background", 30, "+0", kCaption, "Wallpaper", kCaption)});

    // the colours beside the jersey they make
    team.colorPanel = new QFrame(page);
    team.colorPanel->setObjectName(QString::fromLatin1(own ? "pnColors" : "pnOppColors"));
    auto* colors = new QGridLayout(team.colorPanel);
    team.jersey = new TNVXColorBox(team.colorPanel);
    team.jersey->setObjectName(QString::fromLatin1(own ? "cbJerseyColor" : "cbOppJerseyColor"));
    team.number = new TNVXColorBox(team.colorPanel);
    team.number->setObjectName(QString::fromLatin1(own ? "cbNumberColor" : "cbOppNumberColor"));
    TfmMaglia::OfferJerseyColors(*team.jersey);
    TfmMaglia::OfferJerseyColors(*team.number);
    team.maglia = new TfmMaglia(team.colorPanel);
    team.maglia->setObjectName(QString::fromLatin1(own ? "fmMaglia" : "fmMagliaOpp"));
    colors->addWidget(
        newLabel(team.colorPanel, own ? "lbJerseyColor" : "lbOppJerseyColor", QStringLiteral("Jersey color")),
        0, 0);
    colors->addWidget(team.jersey, 1, 0);
    colors->addWidget(
        newLabel(team.colorPanel, own ? "lbNumberColor" : "lbOppNumberColor", QStringLiteral("Number color")),
        2, 0);
    colors->addWidget(team.number, 3, 0);
    // Spans all five rows beside the labels and boxes. The empty fifth row takes the extra height,
    // which keeps the boxes together at the top.
    colors->addWidget(team.maglia, 0, 1, 5, 1, Qt::AlignCenter);
    colors->setRowStretch(4, 1);
    // currentIndexChanged fires for changes made by code as well as by the user. The boxes are
    // connected only after their colours were filled in, so the filling does not count as a
    // choice; later selections made by code are shielded by settingColors.
    connect(team.jersey, &QComboBox::currentIndexChanged, this, [this, side] { colorChanged(side, true); });
    connect(team.number, &QComboBox::currentIndexChanged, this, [this, side] { colorChanged(side, false); });

    // the pictures
    team.logo = newPicture(own ? "pnLogo" : "pnOppLogo", QStringLiteral("140x140"),
                           QStringLiteral("Team Logo"), page);
    // The 140x140 named in the hint plus 8 in each direction. The wallpaper below is shown at a
    // quarter of its 800x600, 200x150, again plus 8, which gives 208x158.
    team.logo->setFixedSize(148, 148);
    team.background = newPicture(own ? "pnBackground" : "pnOppBackground", QStringLiteral("800x600"),
                                 QStringLiteral("Background Image"), page);
    team.background->setFixedSize(208, 158);
    auto* pictures = new QGridLayout;
    pictures->addWidget(newLabel(page, own ? "lbLogo" : "lbOppLogo", QStringLiteral("Team Logo")), 0, 0);
    pictures->addWidget(team.logo, 1, 0, Qt::AlignTop);
    pictures->addWidget(newLabel(page, own ? "lbBackground" : "lbOppBackground", QStringLiteral("Wallpaper")),
                        0, 1);
    pictures->addWidget(team.background, 1, 1, Qt::AlignTop);
    pictures->setColumnStretch(2, 1);

    grid->addWidget(NewTitle(page, own ? "lbOwnTeam" : "lbOpponentTeam",
                             own ? QStringLiteral("Own Team") : QStringLiteral("Opponent Team")),
                    0, 0, 1, 3);
    // the colours and the jersey right beside the team they belong to
    grid->addWidget(team.edit, 1, 0);
    grid->addWidget(team.colorPanel, 1, 1, Qt::AlignTop | Qt::AlignLeft);
    grid->addLayout(pictures, 2, 0, 1, 3);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(3, 1);

    // A null field stands for the whole record and refreshes colours and pictures. A change of a
    // single colour field is left out on purpose of this handler's work, since colorChanged
    // refreshes the boxes and jerseys itself after writing it.
    team.link.OnChange = [this, side](TField* field) {
        if (!field) showTeamColors(side);
        if (!field || field->FieldName() == QLatin1String("Logo") ||
            field->FieldName() == QLatin1String("Background"))
            showTeamPictures(side);
    };
    // Connected once all widgets of the page exist, because the handler reaches for the colour
    // boxes, the jersey and both pictures.
    team.link.SetDataSource(team.source);
}

void TfmInputPages::showTeamColors(int side) {
    TTeamPage& team = d->teams.at(size_t(side));
    if (team.exposer->Active()) {
        // Selecting a colour here raises the same signal as a choice by the user. Without the
        // flag, merely showing a record would run colorChanged and put the team into edit state.
        d->settingColors = true;
        team.jersey->SetSelected(team.exposer->FieldByName(QStringLiteral("Jersey_Color"))->AsInteger());
        team.number->SetSelected(team.exposer->FieldByName(QStringLiteral("Number_Color"))->AsInteger());
        d->settingColors = false;
    }
    // Runs for a closed dataset too, so the jersey background still follows the panel.
    redrawJerseys();
}

// Takes a colour chosen by the user into the team's record, starting an edit when none is running.
// The jersey argument tells which box changed: true writes "Jersey_Color", false "Number_Color".
void TfmInputPages::colorChanged(int side, bool jersey) {
    if (d->settingColors) return;
    TTeamPage& team = d->teams.at(size_t(side));
    // starting the edit shows the record again, boxes included: the choice is taken first
    const TColor chosen = (jersey ? team.jersey : team.number)->Selected();
    NVXGuard::Run([&] {
        if (!team.exposer->Active()) return;
        if (!DB::IsEditMode(team.exposer->State())) team.exposer->Edit();
        // The colour is stored as a signed 32-bit integer and turned back into a TColor by
        // redrawJerseys when it is read.
        team.exposer->FieldByName(jersey ? QStringLiteral("Jersey_Color") : QStringLiteral("Number_Color"))
            ->SetAsInteger(qint32(chosen));
    });
    // Reads the record back into the boxes, so that they and the jersey show what an active record
    // really holds, also when the choice was not stored.
    showTeamColors(side);
}

void TfmInputPages::redrawJerseys() {
    // each jersey in its team's colours as the record holds them: a colour a box does not list (from a
    // team document) still shows
    for (TTeamPage& team : d->teams) {
        // The jersey gets the colour of the panel around it so that it blends in. This comes
        // before the check for an open dataset, as it does not depend on the record.
        const QColor around = team.colorPanel->palette().color(team.colorPanel->backgroundRole());
        team.maglia->SetBackGroundColor(RGB(around.red(), around.green(), around.blue()));
        if (!team.exposer->Active()) continue;
        team.maglia->SetJersey_Color(
            TColor(team.exposer->FieldByName(QStringLiteral("Jersey_Color"))->AsInteger()));
        team.maglia->SetNumber_Color(
            TColor(team.exposer->FieldByName(QStringLiteral("Number_Color"))->AsInteger()));
    }
}

// --- the rules page ----------------------------------------------------------------------------------

void TfmInputPages::buildScoringPage() {
    // The first three lines take rows 0 to 2, and "+1" leaves row 3 free, so the gains start in
    // row 4. The losses restart at the absolute row "4" to stand beside them. Their edits begin at
    // 22 + 6 + 22 = 50, with captions from 28 to 50; the first column's edits, 4 wide from 22, end
    // at 26 and leave a gap of 2.
    QWidget* page = addPage(cxScoring);
    auto* box = new QVBoxLayout(page);
    box->setContentsMargins(4, 4, 4, 4);
    constexpr int kCaption = 22;
    // the weights in two columns: what a side gains, what it loses
    constexpr int kSecond = kCaption + 6 + kCaption;
    d->meScoring = NewEdit(page, "meScoring", d->data.dsScoring,
                           {EditLine("Id", 30, "0", kCaption, "Rules types", kCaption),
                            EditLine("Description", 50, "+0", kCaption, "Description", kCaption),
                            EditLine("NomeFile", 50, "+0", kCaption, "File name", kCaption),
                            EditLine("OK_T2", 4, "+1", kCaption, "2 pts field goal made", kCaption),
                            EditLine("OK_T3", 4, "+0", kCaption, "3 pts field goal made", kCaption),
                            EditLine("OK_T1", 4, "+0", kCaption, "Free throw made", kCaption),
                            EditLine("OK_OFF", 4, "+0", kCaption, "Offensive Rebound", kCaption),
                            EditLine("OK_DEF", 4, "+0", kCaption, "Defensive Rebound", kCaption),
                            EditLine("OK_ST", 4, "+0", kCaption, "Steal", kCaption),
                            EditLine("OK_BS", 4, "+0", kCaption, "Block", kCaption),
                            EditLine("OK_AST", 4, "+0", kCaption, "Assist", kCaption),
                            EditLine("OK_FA", 4, "+0", kCaption, "Foul against", kCaption),
                            EditLine("KO_T2", 4, "4", kSecond, "Missed 2 pts throw", kCaption),
                            EditLine("KO_T3", 4, "+0", kSecond, "Missed 3 pts throw", kCaption),
                            EditLine("KO_T1", 4, "+0", kSecond, "Missed free throw", kCaption),
                            EditLine("KO_PF", 4, "+0", kSecond, "Foul", kCaption),
                            EditLine("KO_TF", 4, "+0", kSecond, "Technical faul", kCaption),
                            EditLine("KO_TO", 4, "+0", kSecond, "Turnover", kCaption),
                            EditLine("KO_BA", 4, "+0", kSecond, "Block against", kCaption)});
    box->addWidget(NewTitle(page, "lbScoring", QStringLiteral("Scoring rules by actions")));
    box->addWidget(d->meScoring);
    box->addStretch(1);
}

// --- the interface -----------------------------------------------------------------------------------

QWidget* TfmInputPages::Page(TContext context) const {
    return d->pages.at(context);
}

// The widget to focus when a page comes up: the first control of its edit panel, or the roster
// grid on the players pages.
QWidget* TfmInputPages::FirstField(TContext context) const {
    // When the layout has no first control, the panel itself is returned, so the caller still gets
    // a widget of the right page.
    const auto first = [](TNVXDBMultiEdit* edit) -> QWidget* {
        QWidget* control = edit->GetEditControl(0);
        return control ? control : edit;
    };
    switch (context) {
    case cxGame:
        return first(d->meGame);
    case cxOwnTeam:
        return first(d->teams[0].edit);
    case cxOpponent:
        return first(d->teams[1].edit);
    case cxOwnPlayers:
        return d->players[0].grid;
    case cxOppPlayers:
        return d->players[1].grid;
    case cxScoring:
        return first(d->meScoring);
    }
    return nullptr;
}

// Stored exactly as given, with no delimiter added, and nothing already on show is refreshed by
// it.
void TfmInputPages::SetPartitaPath(const QString& pathDelim) {
    d->partitaPath = pathDelim;
}

// Works in both directions: true locks the game rules, the players' "Id" and the map choice, false
// opens them again. The flag itself is what chooseMap checks, while the cursor only makes the lock
// visible.
void TfmInputPages::SetGameStarted(bool started) {
    d->gameStarted = started;
    for (const char* name : kGameRules)
        d->data.exPartita->FieldByName(QString::fromLatin1(name))->SetReadOnly(started);
    d->data.exPlayers->FieldByName(QStringLiteral("Id"))->SetReadOnly(started);
    for (TMapChoice& choice : d->maps)
        choice.panel->setCursor(started ? Qt::ArrowCursor : Qt::PointingHandCursor);
}

// Records the page as current and refreshes the parts of it that are not bound to a dataset. The
// edit panels and grids follow their data sources alone, which is why the rules page has nothing
// to do here.
void TfmInputPages::ShowPage(TContext context) {
    d->current = context;
    switch (context) {
    case cxGame:
        showMapChoice();
        break;
    case cxOwnTeam:
    case cxOpponent: {
        const int side = context == cxOwnTeam ? 0 : 1;
        showTeamColors(side);
        showTeamPictures(side);
        break;
    }
    case cxOwnPlayers:
    case cxOppPlayers:
        refreshRosterTitle();
        showPlayerPicture();
        break;
    case cxScoring:
        break;
    }
}
