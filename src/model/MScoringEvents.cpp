#include "model/MScoring.h"

#include "core/NVStrUtils.h"
#include "persistence/object/VaultContainer.h"
#include "platform/SysUtils.h"

COURTLOG_DEFINE_CLASSINFO(TQXEvent, TQXObject, [] { return new TQXEvent; })
COURTLOG_DEFINE_CLASSINFO(TQXShoot, TQXObject, [] { return new TQXShoot; })
COURTLOG_DEFINE_CLASSINFO(TQXShootingMap, TNVVaultObject, [] { return new TQXShootingMap; })

namespace {
const QString kEventProperty = QStringLiteral("EventProperty");
const QString kTiri = QStringLiteral("Tiri");
} // namespace

// --- TQXEvent --------------------------------------------------------------------------------------------

QString TQXEvent::IdTipo() const {
    return StrAttr(QStringLiteral("IdTipo"));
}

void TQXEvent::SetIdTipo(const QString& value) {
    SetStrAttr(QStringLiteral("IdTipo"), value);
}

int TQXEvent::EventTime() const {
    return IntAttr(QStringLiteral("EventTime"));
}

void TQXEvent::SetEventTime(int value) {
    SetIntAttr(QStringLiteral("EventTime"), value);
}

TDateTime TQXEvent::EventDateTime() const {
    return DateTimeAttr(QStringLiteral("EventDateTime"));
}

void TQXEvent::SetEventDateTime(TDateTime value) {
    SetDateTimeAttr(QStringLiteral("EventDateTime"), value);
}

QString TQXEvent::IdPlayer() const {
    return StrAttr(QStringLiteral("IdPlayer"));
}

void TQXEvent::SetIdPlayer(const QString& value) {
    SetStrAttr(QStringLiteral("IdPlayer"), value);
}

QString TQXEvent::IdTeamPlayer() const {
    return StrAttr(QStringLiteral("IdTeamPlayer"));
}

void TQXEvent::SetIdTeamPlayer(const QString& value) {
    SetStrAttr(QStringLiteral("IdTeamPlayer"), value);
}

QString TQXEvent::IdGameTime() const {
    return StrAttr(QStringLiteral("IdGameTime"));
}

void TQXEvent::SetIdGameTime(const QString& value) {
    SetStrAttr(QStringLiteral("IdGameTime"), value);
}

int TQXEvent::EventPropertyCount() const {
    return PartsAttr(kEventProperty)->Count();
}

TQXProperty* TQXEvent::EventProperty(int index) const {
    return static_cast<TQXProperty*>(PartsAttr(kEventProperty)->Items(index));
}

int TQXEvent::AddEventProperty(TQXProperty* property) {
    return PartsAttr(kEventProperty)->Add(property);
}

int TQXEvent::AddProperty(const QString& name, const QString& type, const QString& value) {
    TVaultPtr<TQXProperty> property(TVaultObject::Create<TQXProperty>(Connector()));
    property->SetPropName(name);
    property->SetPropType(type);
    property->SetPropValue(value);
    const int index = AddEventProperty(property.get());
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

TQXGame* TQXEvent::Partita() const {
    return dynamic_cast<TQXGame*>(Owner());
}

TQXQuarter* TQXEvent::TempoDiGioco() const {
    const TQXGame* game = Partita();
    return game ? game->FindQuarter(IdGameTime()) : nullptr;
}

TQXEventType* TQXEvent::Tipo() const {
    const TQXGame* game = Partita();
    if (!game)
        throw Exception(Format(QStringLiteral("Internal Error: Event type %s not found."), {IdTipo()}));
    return game->EventTypeById(IdTipo());
}

TQXTeam* TQXEvent::TeamPlayer() const {
    const TQXGame* game = Partita();
    const QString id = IdTeamPlayer();
    if (!game || id.isEmpty()) return nullptr;
    if (game->Team()->Id() == id) return game->Team();
    if (game->Opponents()->Id() == id) return game->Opponents();
    return nullptr;
}

TQXPlayer* TQXEvent::Player() const {
    if (IdPlayer().isEmpty()) return nullptr;
    const TQXTeam* team = TeamPlayer();
    return team ? team->FindPlayer(IdPlayer()) : nullptr;
}

TDateTime TQXEvent::Timer() const {
    const TQXQuarter* quarter = TempoDiGioco();
    if (!quarter) return 0;
    return MScoring::SecondsToTime(quarter->Durata_minuti() * 60 - EventTime());
}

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

void TQXEvent::RicalcolaDescription() {
    SetDescription(TipoEventoAsString() + QStringLiteral(" - ") + TempoAsString());
}

// --- TQXShoot --------------------------------------------------------------------------------------------

QString TQXShoot::IdTipo() const {
    return StrAttr(QStringLiteral("IdTipo"));
}

void TQXShoot::SetIdTipo(const QString& value) {
    SetStrAttr(QStringLiteral("IdTipo"), value);
}

int TQXShoot::CoordX() const {
    return IntAttr(QStringLiteral("CoordX"));
}

void TQXShoot::SetCoordX(int value) {
    SetIntAttr(QStringLiteral("CoordX"), value);
}

int TQXShoot::CoordY() const {
    return IntAttr(QStringLiteral("CoordY"));
}

void TQXShoot::SetCoordY(int value) {
    SetIntAttr(QStringLiteral("CoordY"), value);
}

void TQXShoot::SetCoords(const QPoint& value) {
    SetCoordX(value.x());
    SetCoordY(value.y());
}

bool TQXShoot::Made() const {
    return BoolAttr(QStringLiteral("Made"));
}

void TQXShoot::SetMade(bool value) {
    SetBoolAttr(QStringLiteral("Made"), value);
}

QString TQXShoot::IdEvent() const {
    return StrAttr(QStringLiteral("IdEvent"));
}

void TQXShoot::SetIdEvent(const QString& value) {
    SetStrAttr(QStringLiteral("IdEvent"), value);
}

int TQXShoot::PointsNumber() const {
    return IntAttr(QStringLiteral("PointsNumber"));
}

void TQXShoot::SetPointsNumber(int value) {
    SetIntAttr(QStringLiteral("PointsNumber"), value);
}

TQXShootingMap* TQXShoot::ShootingMap() const {
    return dynamic_cast<TQXShootingMap*>(Owner());
}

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

void TQXShoot::RicalcolaDescription() {
    const TQXEvent* event = Evento();
    SetDescription(event ? event->Description() : QString());
}

QPoint TQXShoot::CoordsToMappa(const QPoint& courtPoint, const QRect& pictureRect) {
    return MScoring::ScalePointToRect(courtPoint, CourtRect(), pictureRect);
}

QPoint TQXShoot::MappaToCoords(const QPoint& picturePoint, const QRect& pictureRect) {
    return MScoring::ScalePointToRect(picturePoint, pictureRect, CourtRect());
}

// --- TQXShootingMap --------------------------------------------------------------------------------------

int TQXShootingMap::TiriCount() const {
    return PartsAttr(kTiri)->Count();
}

TQXShoot* TQXShootingMap::Tiri(int index) const {
    return static_cast<TQXShoot*>(PartsAttr(kTiri)->Items(index));
}

int TQXShootingMap::AddTiro(TQXShoot* shot) {
    return PartsAttr(kTiri)->Add(shot);
}

void TQXShootingMap::ClearTiri() {
    PartsAttr(kTiri)->Clear();
}

void TQXShootingMap::DeleteTiro(int index) {
    PartsAttr(kTiri)->Delete(index);
}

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
