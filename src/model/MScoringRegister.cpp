#include "model/MScoring.h"

#include "persistence/object/VaultContainer.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/library/VaultStartup.h"

#include <algorithm>

// The published properties of the model: the views show a player's values by these names, and the event
// engine raises a counter by writing the property named by the event type, which runs the setter.

namespace {

template <class C, class G, class S>
void add(ClassInfo& info, const char* name, G (C::*getter)() const, void (C::*setter)(S),
         PropertyKind kind = PropertyKind(-1)) {
    PropertyInfo p = MakeProperty<C, G, S>(QString::fromLatin1(name), getter, setter);
    if (kind != PropertyKind(-1)) p.kind = kind;
    info.AddProperty(std::move(p));
}

template <class C, class G>
void addReadOnly(ClassInfo& info, const char* name, G (C::*getter)() const,
                 PropertyKind kind = PropertyKind(-1)) {
    PropertyInfo p = MakeReadOnlyProperty<C, G>(QString::fromLatin1(name), getter);
    if (kind != PropertyKind(-1)) p.kind = kind;
    info.AddProperty(std::move(p));
}

// A counter read through Counter and, when writable, written through SetCounter.
template <class C> void addCounters(ClassInfo& info, bool writable) {
    for (const QString& code : MScoring::StatisticCodes()) {
        PropertyInfo p;
        p.name = code;
        p.kind = PropertyKind::Integer;
        p.get = [code](const TObject* o) { return QVariant(static_cast<const C*>(o)->Counter(code)); };
        if constexpr (requires(C c) { c.SetCounter(code, 0); }) {
            if (writable)
                p.set = [code](TObject* o, const QVariant& v) {
                    static_cast<C*>(o)->SetCounter(code, v.toInt());
                };
        }
        info.AddProperty(std::move(p));
    }
}

// The identity every model object publishes (added to the library base once).
void registerBaseProperties() {
    ClassInfo& base = ClassRegistry::Editable(TNVVaultObject::StaticClassInfo());
    const auto& own = base.OwnProperties();
    auto has = [&own](const char* name) {
        return std::any_of(own.begin(), own.end(), [name](const PropertyInfo& p) {
            return p.name.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        });
    };
    if (!has("Id")) add(base, "Id", &TVaultObject::Id, &TVaultObject::SetId);
    if (!has("Description"))
        add(base, "Description", &TNVVaultObject::Description, &TNVVaultObject::SetDescription);
    if (!has("UpdateTimeStamp"))
        add(base, "UpdateTimeStamp", &TNVVaultObject::UpdateTimeStamp, &TNVVaultObject::SetUpdateTimeStamp,
            PropertyKind::DateTime);
}

void registerPlayerProperties() {
    using P = TQXPlayer;
    ClassInfo& info = ClassRegistry::Editable(P::StaticClassInfo());
    add(info, "Number", &P::Number, &P::SetNumber);
    add(info, "PlayerName", &P::PlayerName, &P::SetPlayerName);
    add(info, "PlayerSurname", &P::PlayerSurname, &P::SetPlayerSurname);
    add(info, "PlayerNickname", &P::PlayerNickname, &P::SetPlayerNickname);
    add(info, "Position", &P::Position, &P::SetPosition);
    add(info, "Height", &P::Height, &P::SetHeight);
    add(info, "Weight", &P::Weight, &P::SetWeight);
    add(info, "BirthDate", &P::BirthDate, &P::SetBirthDate, PropertyKind::DateTime);
    add(info, "Sex", &P::Sex, &P::SetSex);
    add(info, "Picture", &P::Picture, &P::SetPicture);
    addReadOnly(info, "PictureNoImage", &P::PictureNoImage);
    addCounters<P>(info, true);
    addReadOnly(info, "TOT_T1", &P::TOT_T1);
    addReadOnly(info, "TOT_T2", &P::TOT_T2);
    addReadOnly(info, "TOT_T3", &P::TOT_T3);
    addReadOnly(info, "PER_T1", &P::PER_T1);
    addReadOnly(info, "PER_T2", &P::PER_T2);
    addReadOnly(info, "PER_T3", &P::PER_T3);
    addReadOnly(info, "PERC_T1", &P::PERC_T1);
    addReadOnly(info, "PERC_T2", &P::PERC_T2);
    addReadOnly(info, "PERC_T3", &P::PERC_T3);
    addReadOnly(info, "Total_Points", &P::Total_Points);
    addReadOnly(info, "Total_Rebounds", &P::Total_Rebounds);
    add(info, "Score", &P::Score, &P::SetScore);
    add(info, "Status", &P::Status, &P::SetStatus);
    addReadOnly(info, "StatusStr", &P::StatusStr);
    add(info, "SF", &P::SF, &P::SetSF);
    add(info, "Played_Time", &P::Played_Time, &P::SetPlayed_Time, PropertyKind::DateTime);
    add(info, "TimeStr", &P::TimeStr, &P::SetTimeStr);
}

void registerTeamProperties() {
    using T = TQXTeam;
    ClassInfo& info = ClassRegistry::Editable(T::StaticClassInfo());
    add(info, "Lable", &T::Lable, &T::SetLable);
    add(info, "Coach", &T::Coach, &T::SetCoach);
    add(info, "Team_manager", &T::Team_manager, &T::SetTeam_manager);
    add(info, "Jersey_Color", &T::Jersey_Color, &T::SetJersey_Color);
    add(info, "Number_Color", &T::Number_Color, &T::SetNumber_Color);
    add(info, "Logo", &T::Logo, &T::SetLogo);
    add(info, "LogoFullPath", &T::LogoFullPath, &T::SetLogoFullPath);
    add(info, "Background", &T::Background, &T::SetBackground);
    add(info, "Sex", &T::Sex, &T::SetSex);
    addCounters<T>(info, false);
    addReadOnly(info, "TOT_T1", &T::TOT_T1);
    addReadOnly(info, "TOT_T2", &T::TOT_T2);
    addReadOnly(info, "TOT_T3", &T::TOT_T3);
    addReadOnly(info, "CAvg_T1", &T::CAvg_T1);
    addReadOnly(info, "CAvg_T2", &T::CAvg_T2);
    addReadOnly(info, "CAvg_T3", &T::CAvg_T3);
    add(info, "Points", &T::Points, &T::SetPoints);
    addReadOnly(info, "Total_Rebounds", &T::Total_Rebounds);
    addReadOnly(info, "Score", &T::Score);
    addReadOnly(info, "Played_Time", &T::Played_Time, PropertyKind::DateTime);
    addReadOnly(info, "TimeStr", &T::TimeStr);
    add(info, "Tot_Fouls", &T::Tot_Fouls, &T::SetTot_Fouls);
    add(info, "Tot_TeamRebs", &T::Tot_TeamRebs, &T::SetTot_TeamRebs);
    addReadOnly(info, "IdFileName", &T::IdFileName);
}

void registerGameProperties() {
    using G = TQXGame;
    ClassInfo& info = ClassRegistry::Editable(G::StaticClassInfo());
    add(info, "Season", &G::Season, &G::SetSeason);
    add(info, "Competition", &G::Competition, &G::SetCompetition);
    add(info, "Turn", &G::Turn, &G::SetTurn);
    add(info, "Place", &G::Place, &G::SetPlace);
    add(info, "SCMCode", &G::SCMCode, &G::SetSCMCode);
    add(info, "Date_Time", &G::Date_Time, &G::SetDate_Time, PropertyKind::DateTime);
    addReadOnly(info, "DateTimeStr", &G::DateTimeStr);
    add(info, "Regular_quarter_count", &G::Regular_quarter_count, &G::SetRegular_quarter_count);
    add(info, "Regular_Quarter_Duration", &G::Regular_Quarter_Duration, &G::SetRegular_Quarter_Duration);
    add(info, "Extratime_Duration", &G::Extratime_Duration, &G::SetExtratime_Duration);
    add(info, "Num_Players", &G::Num_Players, &G::SetNum_Players);
    add(info, "Num_Players_Available", &G::Num_Players_Available, &G::SetNum_Players_Available);
    add(info, "Fouls_for_expulsion", &G::Fouls_for_expulsion, &G::SetFouls_for_expulsion);
    add(info, "Bonus_Fouls", &G::Bonus_Fouls, &G::SetBonus_Fouls);
    add(info, "Status", &G::Status, &G::SetStatus);
    add(info, "Timer_active", &G::Timer_active, &G::SetTimer_active);
    add(info, "UseShootingMap", &G::UseShootingMap, &G::SetUseShootingMap);
    add(info, "UseShootingMap_Opponents", &G::UseShootingMap_Opponents, &G::SetUseShootingMap_Opponents);
    add(info, "ShootingMapType", &G::ShootingMapType, &G::SetShootingMapType);
    add(info, "AutoStopTimeOnFouls", &G::AutoStopTimeOnFouls, &G::SetAutoStopTimeOnFouls);
    add(info, "DoubleTeam", &G::DoubleTeam, &G::SetDoubleTeam);
    addReadOnly(info, "IdFileName", &G::IdFileName);
}

void registerQuarterProperties() {
    using Q = TQXQuarter;
    ClassInfo& info = ClassRegistry::Editable(Q::StaticClassInfo());
    add(info, "Number", &Q::Number, &Q::SetNumber);
    add(info, "Extratime", &Q::Extratime, &Q::SetExtratime);
    add(info, "Durata_minuti", &Q::Durata_minuti, &Q::SetDurata_minuti);
    add(info, "Timer", &Q::Timer, &Q::SetTimer, PropertyKind::DateTime);
    add(info, "TeamPoints", &Q::TeamPoints, &Q::SetTeamPoints);
    add(info, "Opponents_Points", &Q::Opponents_Points, &Q::SetOpponents_Points);
    addReadOnly(info, "Team_Partial_Points", &Q::Team_Partial_Points);
    addReadOnly(info, "Opponents_Partial_Points", &Q::Opponents_Partial_Points);
    addReadOnly(info, "TextTeamPoints", &Q::TextTeamPoints);
    addReadOnly(info, "TextOpponents_Points", &Q::TextOpponents_Points);
    add(info, "Team_Fouls", &Q::Team_Fouls, &Q::SetTeam_Fouls);
    add(info, "Opponents_Fouls", &Q::Opponents_Fouls, &Q::SetOpponents_Fouls);
    add(info, "Team_TeamRebs", &Q::Team_TeamRebs, &Q::SetTeam_TeamRebs);
    add(info, "Opponents_TeamRebs", &Q::Opponents_TeamRebs, &Q::SetOpponents_TeamRebs);
}

void registerEventProperties() {
    using E = TQXEvent;
    ClassInfo& event = ClassRegistry::Editable(E::StaticClassInfo());
    add(event, "IdTipo", &E::IdTipo, &E::SetIdTipo);
    add(event, "EventTime", &E::EventTime, &E::SetEventTime);
    add(event, "EventDateTime", &E::EventDateTime, &E::SetEventDateTime, PropertyKind::DateTime);
    add(event, "IdPlayer", &E::IdPlayer, &E::SetIdPlayer);
    add(event, "IdTeamPlayer", &E::IdTeamPlayer, &E::SetIdTeamPlayer);
    add(event, "IdGameTime", &E::IdGameTime, &E::SetIdGameTime);
    addReadOnly(event, "TempoAsString", &E::TempoAsString);
    addReadOnly(event, "TimerAsString", &E::TimerAsString);
    addReadOnly(event, "TipoEventoAsString", &E::TipoEventoAsString);
    addReadOnly(event, "TeamAsString", &E::TeamAsString);
    addReadOnly(event, "PlayerAsString", &E::PlayerAsString);

    using S = TQXShoot;
    ClassInfo& shot = ClassRegistry::Editable(S::StaticClassInfo());
    add(shot, "IdTipo", &S::IdTipo, &S::SetIdTipo);
    add(shot, "CoordX", &S::CoordX, &S::SetCoordX);
    add(shot, "CoordY", &S::CoordY, &S::SetCoordY);
    add(shot, "Made", &S::Made, &S::SetMade);
    add(shot, "IdEvent", &S::IdEvent, &S::SetIdEvent);
    add(shot, "PointsNumber", &S::PointsNumber, &S::SetPointsNumber);

    using R = TQXProperty;
    ClassInfo& property = ClassRegistry::Editable(R::StaticClassInfo());
    add(property, "PropName", &R::PropName, &R::SetPropName);
    add(property, "PropType", &R::PropType, &R::SetPropType);
    add(property, "PropValue", &R::PropValue, &R::SetPropValue);

    add(ClassRegistry::Editable(TQXEventType::StaticClassInfo()), "Category", &TQXEventType::Category,
        &TQXEventType::SetCategory);
    add(ClassRegistry::Editable(TQXIdSequence::StaticClassInfo()), "NextId", &TQXIdSequence::NextId,
        &TQXIdSequence::SetNextId);
}

void registerRecordAndRulesProperties() {
    for (const ClassInfo* cls :
         {&TQXTimeOut::StaticClassInfo(), &TQXFoul::StaticClassInfo(), &TQXTeamReb::StaticClassInfo()}) {
        ClassInfo& info = ClassRegistry::Editable(*cls);
        add(info, "Quarter_Num", &TQXTeamRecord::Quarter_Num, &TQXTeamRecord::SetQuarter_Num);
        add(info, "Timer", &TQXTeamRecord::Timer, &TQXTeamRecord::SetTimer, PropertyKind::DateTime);
        addReadOnly(info, "TimerStr", &TQXTeamRecord::TimerStr);
    }
    ClassInfo& rules = ClassRegistry::Editable(TQXScoring::StaticClassInfo());
    for (const QString& code : MScoring::StatisticCodes()) {
        PropertyInfo p;
        p.name = code;
        p.kind = PropertyKind::Integer;
        p.get = [code](const TObject* o) {
            return QVariant(static_cast<const TQXScoring*>(o)->Weight(code));
        };
        p.set = [code](TObject* o, const QVariant& v) {
            static_cast<TQXScoring*>(o)->SetWeight(code, v.toInt());
        };
        rules.AddProperty(std::move(p));
    }
    add(rules, "NomeFile", &TQXScoring::NomeFile, &TQXScoring::SetNomeFile);
}

} // namespace

namespace MScoring {

void RegisterClasses() {
    static bool done = false;
    if (done) return;
    done = true;
    VaultStartup::VaultStartup();
    VaultMetadata::VaultRegisterClasses(
        {&TQXObject::StaticClassInfo(), &TQXIdSequence::StaticClassInfo(), &TQXProperty::StaticClassInfo(),
         &TQXEventType::StaticClassInfo(), &TQXShootType::StaticClassInfo(), &TQXEvent::StaticClassInfo(),
         &TQXShoot::StaticClassInfo(), &TQXShootingMap::StaticClassInfo(), &TQXGame::StaticClassInfo(),
         &TQXPlayer::StaticClassInfo(), &TQXTeam::StaticClassInfo(), &TQXTimeOut::StaticClassInfo(),
         &TQXFoul::StaticClassInfo(), &TQXTeamReb::StaticClassInfo(), &TQXQuarter::StaticClassInfo(),
         &TQXScoring::StaticClassInfo()});
    registerBaseProperties();
    registerPlayerProperties();
    registerTeamProperties();
    registerGameProperties();
    registerQuarterProperties();
    registerEventProperties();
    registerRecordAndRulesProperties();
}

} // namespace MScoring
