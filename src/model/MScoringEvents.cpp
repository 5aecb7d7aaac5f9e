/*
 * Records what happened in a game: events with their named properties, and the shots on a player's
 * shooting map. Links between these objects are kept as text Ids and looked up again on every
 * call, starting from the owner: an event asks its game, while a shot climbs from its map to the
 * player and on to the game before it can find its event. An object must therefore sit in its
 * owner before its lookups can give anything. Until then an event's quarter, team and player come
 * back null, and its Tipo() throws.
 */
#include "model/MScoring.h"

#include "core/NVStrUtils.h"
#include "model/QXConsts.h"
#include "model/QXEventi.h"
#include "persistence/object/VaultContainer.h"
#include "platform/SysUtils.h"

COURTLOG_DEFINE_CLASSINFO(TQXEvent, TQXObject, [] { return new TQXEvent; })
COURTLOG_DEFINE_CLASSINFO(TQXShoot, TQXObject, [] { return new TQXShoot; })
COURTLOG_DEFINE_CLASSINFO(TQXShootingMap, TNVVaultObject, [] { return new TQXShootingMap; })

// --- TQXEvent --------------------------------------------------------------------------------------------

QString TQXEvent::IdTipo() const {
    return StrAttr(QXSchema::Event::IdTipo);
}

void TQXEvent::SetIdTipo(const QString& value) {
    SetStrAttr(QXSchema::Event::IdTipo, value);
}

int TQXEvent::EventTime() const {
    return IntAttr(QXSchema::Event::EventTime);
}

void TQXEvent::SetEventTime(int value) {
    SetIntAttr(QXSchema::Event::EventTime, value);
}

TDateTime TQXEvent::EventDateTime() const {
    return DateTimeAttr(QXSchema::Event::EventDateTime);
}

void TQXEvent::SetEventDateTime(TDateTime value) {
    SetDateTimeAttr(QXSchema::Event::EventDateTime, value);
}

QString TQXEvent::IdPlayer() const {
    return StrAttr(QXSchema::Event::IdPlayer);
}

void TQXEvent::SetIdPlayer(const QString& value) {
    SetStrAttr(QXSchema::Event::IdPlayer, value);
}

QString TQXEvent::IdTeamPlayer() const {
    return StrAttr(QXSchema::Event::IdTeamPlayer);
}

void TQXEvent::SetIdTeamPlayer(const QString& value) {
    SetStrAttr(QXSchema::Event::IdTeamPlayer, value);
}

QString TQXEvent::IdGameTime() const {
    return StrAttr(QXSchema::Event::IdGameTime);
}

void TQXEvent::SetIdGameTime(const QString& value) {
    SetStrAttr(QXSchema::Event::IdGameTime, value);
}

int TQXEvent::EventPropertyCount() const {
    return PartsAttr(QXSchema::Event::EventProperty)->Count();
}

// The cast is unchecked, so the list must hold nothing but TQXProperty objects.
TQXProperty* TQXEvent::EventProperty(int index) const {
    return static_cast<TQXProperty*>(PartsAttr(QXSchema::Event::EventProperty)->Items(index));
}

int TQXEvent::AddEventProperty(TQXProperty* property) {
    return PartsAttr(QXSchema::Event::EventProperty)->Add(property);
}

// A property keeps its value as text, with a type tag beside it that says how to read it back. The
// typed helpers below differ only in that tag and in how they turn the value into text:
// AddIntProperty(name, -1) stores "-1" under "int".
int TQXEvent::AddProperty(const QString& name, const QString& type, const QString& value) {
    TVaultPtr<TQXProperty> property(TVaultObject::Create<TQXProperty>(Connector()));
    property->SetPropName(name);
    property->SetPropType(type);
    property->SetPropValue(value);
    const int index = AddEventProperty(property.get());
    // Released only after the list has taken the property. If Add throws, the smart pointer still
    // holds the object and frees it.
    property.release();
    return index;
}

int TQXEvent::AddStrProperty(const QString& name, const QString& value) {
    return AddProperty(name, QStringLiteral("str"), value);
}

int TQXEvent::AddIntProperty(const QString& name, int value) {
    return AddProperty(name, QStringLiteral("int"), QString::number(value));
}

int TQXEvent::AddBoolProperty(const QString& name, bool value) {
    return AddProperty(name, QStringLiteral("bool"), BoolToStr(value, false));
}

// Null while the event has no owner, or has one that is not a game. The lookups below rely on this
// test.
TQXGame* TQXEvent::Partita() const {
    return dynamic_cast<TQXGame*>(Owner());
}

TQXQuarter* TQXEvent::TempoDiGioco() const {
    const TQXGame* game = Partita();
    return game ? game->FindQuarter(IdGameTime()) : nullptr;
}

// Throws both without a game and for an Id the game does not list, so callers may use the result
// without a null test. Code that must cope with unknown types goes through FindEventType, as
// KindText does.
TQXEventType* TQXEvent::Tipo() const {
    const TQXGame* game = Partita();
    if (!game)
        throw Exception(Format(QStringLiteral("Internal Error: Event type %s not found."), {IdTipo()}));
    return game->EventTypeById(IdTipo());
}

// Tells the two sides apart by Id alone, the own team first. An empty Id is turned away before the
// comparison, so an event of no team cannot match a team whose Id is empty too.
TQXTeam* TQXEvent::TeamPlayer() const {
    const TQXGame* game = Partita();
    const QString id = IdTeamPlayer();
    if (!game || id.isEmpty()) return nullptr;
    if (game->Team()->Id() == id) return game->Team();
    if (game->Opponents()->Id() == id) return game->Opponents();
    return nullptr;
}

// The player is searched for only in the team the event names, so IdPlayer without a valid
// IdTeamPlayer finds nobody.
TQXPlayer* TQXEvent::Player() const {
    if (IdPlayer().isEmpty()) return nullptr;
    const TQXTeam* team = TeamPlayer();
    return team ? team->FindPlayer(IdPlayer()) : nullptr;
}

// EventTime counts the seconds played since the quarter began, and this turns it into what the
// game clock showed. In a 10 minute quarter an EventTime of 90 gives 600 - 90 = 510 seconds, or
// 8:30 left. Without its quarter the duration is unknown and the result is 0.
TDateTime TQXEvent::Timer() const {
    const TQXQuarter* quarter = TempoDiGioco();
    if (!quarter) return 0;
    return MScoring::SecondsToTime(quarter->Durata_minuti() * 60 - EventTime());
}

// Shows the time played, not the time left that TimerAsString gives. The quarter's description
// goes in front when the quarter is found.
QString TQXEvent::TempoAsString() const {
    const QString elapsed = FormatDateTime(QStringLiteral("nn:ss"), MScoring::SecondsToTime(EventTime()));
    const TQXQuarter* quarter = TempoDiGioco();
    return quarter ? quarter->Description() + u' ' + elapsed : elapsed;
}

QString TQXEvent::TimerAsString() const {
    return NVStrUtils::FormatMinSec(QVariant(Timer()), u':');
}

QString TQXEvent::TipoEventoAsString() const {
    return Tipo()->Description();
}

QString TQXEvent::TeamAsString() const {
    const TQXTeam* team = TeamPlayer();
    return team ? team->Description() : QString();
}

QString TQXEvent::PlayerAsString() const {
    const TQXPlayer* player = Player();
    return player ? player->Description() : QString();
}

// The first property of that name wins. A missing property and one with an empty value both give
// empty text, so callers cannot tell them apart.
QString TQXEvent::PropertyValue(const QString& name) const {
    for (int i = 0; i < EventPropertyCount(); ++i)
        if (EventProperty(i)->PropName() == name) return EventProperty(i)->PropValue();
    return {};
}

// Builds the text in layers, each able to replace the one before: the type's description, then the
// correction wording, then the name of a new status.
QString TQXEvent::KindText() const {
    // a document may name a type the game no longer makes: its code is all there is to show
    const TQXGame* game = Partita();
    const TQXEventType* type = game ? game->FindEventType(IdTipo()) : nullptr;
    QString text = type ? type->Description() : IdTipo();
    const QString increment = PropertyValue(QXEventProps::Incremento);
    // A negative increment marks an event that takes something back: "-1" gets the correction
    // wording, "1" keeps the plain one. Text that is not a number converts to 0 and counts as no
    // correction.
    if (!increment.isEmpty() && increment.toInt() < 0)
        text = Format(QXConsts::MsgCorrezioneEvento(), {text, increment});
    const QString status = PropertyValue(QXEventProps::NuovoStatus);
    TStatusPlayer playerStatus{};
    TStatusPartita gameStatus{};
    // Players and the game store their new status under the same property name, so the team Id
    // decides: with one, the name is first tried as a player's status. Without one, or when that
    // fails, it is tried as a game status. A name neither knows leaves the text as it was.
    if (!status.isEmpty() && !IdTeamPlayer().isEmpty() &&
        MScoring::StatusPlayerFromName(status, playerStatus))
        text = MScoring::StatusPlayerToStr(playerStatus);
    else if (!status.isEmpty() && MScoring::StatusPartitaFromName(status, gameStatus))
        text = MScoring::StatusPartitaToStr(gameStatus);
    return text;
}

// Tipo() throws for an unknown type before anything is set, so the old description then stays.
void TQXEvent::RicalcolaDescription() {
    SetDescription(TipoEventoAsString() + QStringLiteral(" - ") + TempoAsString());
}

// --- TQXShoot --------------------------------------------------------------------------------------------

QString TQXShoot::IdTipo() const {
    return StrAttr(QXSchema::Shoot::IdTipo);
}

void TQXShoot::SetIdTipo(const QString& value) {
    SetStrAttr(QXSchema::Shoot::IdTipo, value);
}

int TQXShoot::CoordX() const {
    return IntAttr(QXSchema::Shoot::CoordX);
}

void TQXShoot::SetCoordX(int value) {
    SetIntAttr(QXSchema::Shoot::CoordX, value);
}

int TQXShoot::CoordY() const {
    return IntAttr(QXSchema::Shoot::CoordY);
}

void TQXShoot::SetCoordY(int value) {
    SetIntAttr(QXSchema::Shoot::CoordY, value);
}

void TQXShoot::SetCoords(const QPoint& value) {
    SetCoordX(value.x());
    SetCoordY(value.y());
}

bool TQXShoot::Made() const {
    return BoolAttr(QXSchema::Shoot::Made);
}

void TQXShoot::SetMade(bool value) {
    SetBoolAttr(QXSchema::Shoot::Made, value);
}

QString TQXShoot::IdEvent() const {
    return StrAttr(QXSchema::Shoot::IdEvent);
}

void TQXShoot::SetIdEvent(const QString& value) {
    SetStrAttr(QXSchema::Shoot::IdEvent, value);
}

int TQXShoot::PointsNumber() const {
    return IntAttr(QXSchema::Shoot::PointsNumber);
}

void TQXShoot::SetPointsNumber(int value) {
    SetIntAttr(QXSchema::Shoot::PointsNumber, value);
}

TQXShootingMap* TQXShoot::ShootingMap() const {
    return dynamic_cast<TQXShootingMap*>(Owner());
}

// Climbs from shot to map to player to game, and gives null as soon as one link is missing.
// Evento() and Tipo() both depend on the whole chain.
TQXGame* TQXShoot::Game() const {
    const TQXShootingMap* map = ShootingMap();
    const TQXPlayer* player = map ? map->Player() : nullptr;
    return player ? player->GetPartita() : nullptr;
}

TQXEvent* TQXShoot::Evento() const {
    if (IdEvent().isEmpty()) return nullptr;
    const TQXGame* game = Game();
    return game ? game->FindEvent(IdEvent()) : nullptr;
}

TQXShootType* TQXShoot::Tipo() const {
    if (IdTipo().isEmpty()) return nullptr;
    const TQXGame* game = Game();
    return game ? game->FindThrowType(IdTipo()) : nullptr;
}

// A shot has no wording of its own and takes a copy of its event's. Call this again after the
// event's description changes; a shot without an event ends up with an empty one.
void TQXShoot::RicalcolaDescription() {
    const TQXEvent* event = Evento();
    SetDescription(event ? event->Description() : QString());
}

// Scales from court units to the pixels of the picture. MappaToCoords swaps the two rectangles to
// go the other way, so both must be given the same pictureRect for a point to come back to its
// place.
QPoint TQXShoot::CoordsToMappa(const QPoint& courtPoint, const QRect& pictureRect) {
    return MScoring::ScalePointToRect(courtPoint, CourtRect(), pictureRect);
}

QPoint TQXShoot::MappaToCoords(const QPoint& picturePoint, const QRect& pictureRect) {
    return MScoring::ScalePointToRect(picturePoint, pictureRect, CourtRect());
}

// --- TQXShootingMap --------------------------------------------------------------------------------------

int TQXShootingMap::TiriCount() const {
    return PartsAttr(QXSchema::ShootingMap::Tiri)->Count();
}

TQXShoot* TQXShootingMap::Tiri(int index) const {
    return static_cast<TQXShoot*>(PartsAttr(QXSchema::ShootingMap::Tiri)->Items(index));
}

int TQXShootingMap::AddTiro(TQXShoot* shot) {
    return PartsAttr(QXSchema::ShootingMap::Tiri)->Add(shot);
}

void TQXShootingMap::ClearTiri() {
    PartsAttr(QXSchema::ShootingMap::Tiri)->Clear();
}

void TQXShootingMap::DeleteTiro(int index) {
    PartsAttr(QXSchema::ShootingMap::Tiri)->Delete(index);
}

// Walks from the newest shot back and deletes the first one whose event has the given type; the
// shot's own IdTipo plays no part. The event must still be in the game at this point: once it is
// removed, Evento() gives null and the shot is passed over. Returns false when nothing matched.
bool TQXShootingMap::RemoveLastTiro(const QString& idTipo) {
    for (int i = TiriCount() - 1; i >= 0; --i) {
        const TQXEvent* event = Tiri(i)->Evento();
        if (event && event->IdTipo() == idTipo) {
            DeleteTiro(i);
            return true;
        }
    }
    return false;
}

TQXPlayer* TQXShootingMap::Player() const {
    return dynamic_cast<TQXPlayer*>(Owner());
}
