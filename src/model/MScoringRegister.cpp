/*
 * Publishes the model's classes and their properties to the persistence library, so that values
 * can be read and written by name. RegisterClasses is the entry point: it starts the library,
 * registers the classes and then runs one function per group of classes to fill in their
 * ClassInfo. Those functions use small templates and macros that turn a schema key and a pair of
 * accessors into a PropertyInfo. Counters and rule weights have no accessor of their own, so their
 * properties are lambdas bound to a statistic code.
 */
#include "model/MScoring.h"

#include "persistence/object/VaultContainer.h"
#include "persistence/metadata/VaultMetadata.h"
#include "persistence/library/VaultStartup.h"

#include <algorithm>

// The published properties of the model: the views show a player's values by these names, and the event
// engine raises a counter by writing the property named by the event type, which runs the setter.

namespace {

// Builds a property from a getter and setter and adds it to the class. The kind -1 means none was
// given, and then the one MakeProperty chose from the types stays. A null setter is passed for
// read-only properties.
template <class C, class G, class S>
void add(ClassInfo& info, const QString& name, G (C::*getter)() const, void (C::*setter)(S),
         PropertyKind kind = PropertyKind(-1)) {
    PropertyInfo p = MakeProperty<C, G, S>(name, getter, setter);
    if (kind != PropertyKind(-1)) p.kind = kind;
    info.AddProperty(std::move(p));
}

// An attribute is published under its own name and, when it holds a date or a time, as a date-time
// (its getter answers a plain number of days).
template <TVaultAttributeType T> PropertyKind kindOf(QXSchema::Key<T>) {
    // Only the key's type is used. Without this step a date would be published as the plain number
    // its getter returns.
    return T == atDateTime || T == atTime ? PropertyKind::DateTime : PropertyKind(-1);
}

// Takes the name and the kind from the schema key and hands over to the overload above, which the
// string argument selects.
template <class C, class G, class S, TVaultAttributeType T>
void add(ClassInfo& info, QXSchema::Key<T> key, G (C::*getter)() const, void (C::*setter)(S)) {
    add(info, key.name.toString(), getter, setter, kindOf(key));
}

template <class C, class G, TVaultAttributeType T>
void addReadOnly(ClassInfo& info, QXSchema::Key<T> key, G (C::*getter)() const) {
    // The template arguments are written out because a null setter gives the compiler nothing to
    // deduce S from; G merely fills the place.
    add<C, G, G>(info, key.name.toString(), getter, nullptr, kindOf(key));
}

// A value computed from others, published under its getter's name.
template <class C, class G> void addDerived(ClassInfo& info, const char* name, G (C::*getter)() const) {
    // No schema key is involved, so the kind is always the one that follows from the getter's
    // return type.
    add<C, G, G>(info, QString::fromLatin1(name), getter, nullptr);
}

// The attribute Name of the class's list Keys, read by Class::Name and written by Class::SetName; a
// property's name is written once, so it cannot drift from its attribute or its accessors.
#define QX_PUBLISH(info, Keys, Class, Name) add(info, QXSchema::Keys::Name, &Class::Name, &Class::Set##Name)
// For attributes whose value the model computes or owns: there is a key to name them by, but no
// way to write them by name.
#define QX_PUBLISH_READONLY(info, Keys, Class, Name) addReadOnly(info, QXSchema::Keys::Name, &Class::Name)
// The #Name turns the getter's name into the published text, so renaming the getter also renames
// the property for whoever looks it up.
#define QX_PUBLISH_DERIVED(info, Class, Name) addDerived(info, #Name, &Class::Name)

// A counter read through Counter and, when writable, written through SetCounter.
template <class C> void addCounters(ClassInfo& info, bool writable) {
    // One property per statistic code, so a code added to StatisticCodes is published here without
    // further work.
    for (const QString& code : MScoring::StatisticCodes()) {
        PropertyInfo p;
        p.name = code;
        p.kind = PropertyKind::Integer;
        // The code is captured by copy, because the property outlives this loop. The cast is
        // unchecked: the object handed in must really be a C.
        p.get = [code](const TObject* o) { return QVariant(static_cast<const C*>(o)->Counter(code)); };
        // Lets the template compile for a class that has no SetCounter; the block is then left out
        // and the property stays read-only even if writable is true.
        if constexpr (requires(C c) { c.SetCounter(code, 0); }) {
            if (writable)
                p.set = [code](TObject* o, const QVariant& v) {
                    // Writing by name has all the effects of SetCounter, such as moving fouls and
                    // points. A value that cannot be converted to a number arrives as 0.
                    static_cast<C*>(o)->SetCounter(code, v.toInt());
                };
        }
        info.AddProperty(std::move(p));
    }
}

// The identity every model object publishes (added to the library base once).
void registerBaseProperties() {
    // The properties go on the shared base class, not on each model class.
    ClassInfo& base = ClassRegistry::Editable(TNVVaultObject::StaticClassInfo());
    const auto& own = base.OwnProperties();
    // Looks a name up without regard to case, so an existing "ID" also keeps "Id" from being added
    // a second time.
    auto has = [&own](QStringView name) {
        return std::any_of(own.begin(), own.end(), [name](const PropertyInfo& p) {
            return p.name.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    // Each identity property is added only when the base lacks it, so one that is already defined
    // there is left alone.
    if (!has(u"Id")) add(base, QStringLiteral("Id"), &TVaultObject::Id, &TVaultObject::SetId);
    if (!has(QXSchema::VaultObject::Description.name))
        QX_PUBLISH(base, VaultObject, TNVVaultObject, Description);
    if (!has(QXSchema::VaultObject::UpdateTimeStamp.name))
        QX_PUBLISH(base, VaultObject, TNVVaultObject, UpdateTimeStamp);
}

// Fills in the player's properties. Values typed in by a user have setters, while totals, attempts
// and percentages are read-only because they follow from the counters.
void registerPlayerProperties() {
    using P = TQXPlayer;
    ClassInfo& info = ClassRegistry::Editable(P::StaticClassInfo());
    QX_PUBLISH(info, Player, P, Number);
    QX_PUBLISH(info, Player, P, PlayerName);
    QX_PUBLISH(info, Player, P, PlayerSurname);
    QX_PUBLISH(info, Player, P, PlayerNickname);
    QX_PUBLISH(info, Player, P, Position);
    QX_PUBLISH(info, Player, P, Height);
    QX_PUBLISH(info, Player, P, Weight);
    QX_PUBLISH(info, Player, P, BirthDate);
    QX_PUBLISH(info, Player, P, Sex);
    QX_PUBLISH(info, Player, P, Picture);
    QX_PUBLISH_READONLY(info, Player, P, PictureNoImage);
    // Writable here, since the player is where statistics are entered.
    addCounters<P>(info, true);
    QX_PUBLISH_READONLY(info, Player, P, TOT_T1);
    QX_PUBLISH_READONLY(info, Player, P, TOT_T2);
    QX_PUBLISH_READONLY(info, Player, P, TOT_T3);
    QX_PUBLISH_READONLY(info, Player, P, PER_T1);
    QX_PUBLISH_READONLY(info, Player, P, PER_T2);
    QX_PUBLISH_READONLY(info, Player, P, PER_T3);
    // The PERC_ properties have no schema key and take their getters' names, unlike the PER_ ones
    // just above, which are stored attributes.
    QX_PUBLISH_DERIVED(info, P, PERC_T1);
    QX_PUBLISH_DERIVED(info, P, PERC_T2);
    QX_PUBLISH_DERIVED(info, P, PERC_T3);
    QX_PUBLISH_READONLY(info, Player, P, Total_Points);
    QX_PUBLISH_READONLY(info, Player, P, Total_Rebounds);
    // A score written by name holds only until the next counter change, when ComputeScore replaces
    // it.
    QX_PUBLISH(info, Player, P, Score);
    // Written by name, a new status also stops the game clock and switches the player's views, as
    // SetStatus does.
    QX_PUBLISH(info, Player, P, Status);
    QX_PUBLISH_DERIVED(info, P, StatusStr);
    QX_PUBLISH(info, Player, P, SF);
    QX_PUBLISH(info, Player, P, Played_Time);
    QX_PUBLISH(info, Player, P, TimeStr);
}

void registerTeamProperties() {
    using T = TQXTeam;
    ClassInfo& info = ClassRegistry::Editable(T::StaticClassInfo());
    QX_PUBLISH(info, Team, T, Lable);
    QX_PUBLISH(info, Team, T, Coach);
    QX_PUBLISH(info, Team, T, Team_manager);
    QX_PUBLISH(info, Team, T, Jersey_Color);
    QX_PUBLISH(info, Team, T, Number_Color);
    QX_PUBLISH(info, Team, T, Logo);
    QX_PUBLISH(info, Team, T, LogoFullPath);
    QX_PUBLISH(info, Team, T, Background);
    QX_PUBLISH(info, Team, T, Sex);
    // Read-only for a team: a statistic is changed on a player, through the counters published
    // above.
    addCounters<T>(info, false);
    QX_PUBLISH_READONLY(info, Team, T, TOT_T1);
    QX_PUBLISH_READONLY(info, Team, T, TOT_T2);
    QX_PUBLISH_READONLY(info, Team, T, TOT_T3);
    QX_PUBLISH_READONLY(info, Team, T, CAvg_T1);
    QX_PUBLISH_READONLY(info, Team, T, CAvg_T2);
    QX_PUBLISH_READONLY(info, Team, T, CAvg_T3);
    QX_PUBLISH(info, Team, T, Points);
    QX_PUBLISH_READONLY(info, Team, T, Total_Rebounds);
    QX_PUBLISH_READONLY(info, Team, T, Score);
    QX_PUBLISH_READONLY(info, Team, T, Played_Time);
    QX_PUBLISH_READONLY(info, Team, T, TimeStr);
    QX_PUBLISH(info, Team, T, Tot_Fouls);
    QX_PUBLISH(info, Team, T, Tot_TeamRebs);
    QX_PUBLISH_READONLY(info, Team, T, IdFileName);
}

void registerGameProperties() {
    using G = TQXGame;
    ClassInfo& info = ClassRegistry::Editable(G::StaticClassInfo());
    QX_PUBLISH(info, Game, G, Season);
    QX_PUBLISH(info, Game, G, Competition);
    QX_PUBLISH(info, Game, G, Turn);
    QX_PUBLISH(info, Game, G, Place);
    QX_PUBLISH(info, Game, G, SCMCode);
    QX_PUBLISH(info, Game, G, Date_Time);
    QX_PUBLISH_READONLY(info, Game, G, DateTimeStr);
    QX_PUBLISH(info, Game, G, Regular_quarter_count);
    QX_PUBLISH(info, Game, G, Regular_Quarter_Duration);
    QX_PUBLISH(info, Game, G, Extratime_Duration);
    QX_PUBLISH(info, Game, G, Num_Players);
    QX_PUBLISH(info, Game, G, Num_Players_Available);
    QX_PUBLISH(info, Game, G, Fouls_for_expulsion);
    QX_PUBLISH(info, Game, G, Bonus_Fouls);
    QX_PUBLISH(info, Game, G, Status);
    QX_PUBLISH(info, Game, G, Timer_active);
    QX_PUBLISH(info, Game, G, UseShootingMap);
    QX_PUBLISH(info, Game, G, UseShootingMap_Opponents);
    QX_PUBLISH(info, Game, G, ShootingMapType);
    QX_PUBLISH(info, Game, G, AutoStopTimeOnFouls);
    QX_PUBLISH(info, Game, G, DoubleTeam);
    QX_PUBLISH_READONLY(info, Game, G, IdFileName);
    // the parts as objects: datasets reach a side's fields ("Team.Description") and its roster, the
    // rules' weights ("Scoring_Rules.OK_T2") and the event counter ("IdSequence.NextId")
    QX_PUBLISH_READONLY(info, Game, G, Team);
    QX_PUBLISH_READONLY(info, Game, G, Opponents);
    // Read-only applies to the part as a whole, which cannot be replaced by name. Its own
    // properties keep their setters, so a weight inside the rules can still be written.
    QX_PUBLISH_READONLY(info, Game, G, Scoring_Rules);
    QX_PUBLISH_READONLY(info, Game, G, IdSequence);
}

void registerQuarterProperties() {
    using Q = TQXQuarter;
    ClassInfo& info = ClassRegistry::Editable(Q::StaticClassInfo());
    QX_PUBLISH(info, Quarter, Q, Number);
    QX_PUBLISH(info, Quarter, Q, Extratime);
    QX_PUBLISH(info, Quarter, Q, Durata_minuti);
    QX_PUBLISH(info, Quarter, Q, Timer);
    QX_PUBLISH(info, Quarter, Q, TeamPoints);
    QX_PUBLISH(info, Quarter, Q, Opponents_Points);
    // Partial points and point texts can only be read, whereas the points, fouls and team rebounds
    // of both sides can be written.
    QX_PUBLISH_READONLY(info, Quarter, Q, Team_Partial_Points);
    QX_PUBLISH_READONLY(info, Quarter, Q, Opponents_Partial_Points);
    QX_PUBLISH_READONLY(info, Quarter, Q, TextTeamPoints);
    QX_PUBLISH_READONLY(info, Quarter, Q, TextOpponents_Points);
    QX_PUBLISH(info, Quarter, Q, Team_Fouls);
    QX_PUBLISH(info, Quarter, Q, Opponents_Fouls);
    QX_PUBLISH(info, Quarter, Q, Team_TeamRebs);
    QX_PUBLISH(info, Quarter, Q, Opponents_TeamRebs);
}

// Covers the event and the smaller classes around it: shots, named properties, event types and the
// id sequence.
void registerEventProperties() {
    using E = TQXEvent;
    ClassInfo& event = ClassRegistry::Editable(E::StaticClassInfo());
    QX_PUBLISH(event, Event, E, IdTipo);
    QX_PUBLISH(event, Event, E, EventTime);
    QX_PUBLISH(event, Event, E, EventDateTime);
    QX_PUBLISH(event, Event, E, IdPlayer);
    QX_PUBLISH(event, Event, E, IdTeamPlayer);
    QX_PUBLISH(event, Event, E, IdGameTime);
    // The texts for display have no schema key and no setter; to change one, write the field it is
    // made from.
    QX_PUBLISH_DERIVED(event, E, TempoAsString);
    QX_PUBLISH_DERIVED(event, E, TimerAsString);
    QX_PUBLISH_DERIVED(event, E, TipoEventoAsString);
    QX_PUBLISH_DERIVED(event, E, TeamAsString);
    QX_PUBLISH_DERIVED(event, E, PlayerAsString);

    using S = TQXShoot;
    // The shot has its own list of keys, so its IdTipo is published apart from the event's
    // property of the same name.
    ClassInfo& shot = ClassRegistry::Editable(S::StaticClassInfo());
    QX_PUBLISH(shot, Shoot, S, IdTipo);
    QX_PUBLISH(shot, Shoot, S, CoordX);
    QX_PUBLISH(shot, Shoot, S, CoordY);
    QX_PUBLISH(shot, Shoot, S, Made);
    QX_PUBLISH(shot, Shoot, S, IdEvent);
    QX_PUBLISH(shot, Shoot, S, PointsNumber);

    using R = TQXProperty;
    ClassInfo& property = ClassRegistry::Editable(R::StaticClassInfo());
    QX_PUBLISH(property, Property, R, PropName);
    QX_PUBLISH(property, Property, R, PropType);
    QX_PUBLISH(property, Property, R, PropValue);

    QX_PUBLISH(ClassRegistry::Editable(TQXEventType::StaticClassInfo()), EventType, TQXEventType, Category);
    QX_PUBLISH(ClassRegistry::Editable(TQXIdSequence::StaticClassInfo()), IdSequence, TQXIdSequence, NextId);
}

void registerRecordAndRulesProperties() {
    // The three record classes share the accessors of TQXTeamRecord, so one loop gives each its
    // own copy of the same properties. The list holds pointers because an initializer list cannot
    // hold references.
    for (const ClassInfo* cls :
         {&TQXTimeOut::StaticClassInfo(), &TQXFoul::StaticClassInfo(), &TQXTeamReb::StaticClassInfo()}) {
        ClassInfo& info = ClassRegistry::Editable(*cls);
        QX_PUBLISH(info, TeamRecord, TQXTeamRecord, Quarter_Num);
        QX_PUBLISH(info, TeamRecord, TQXTeamRecord, Timer);
        QX_PUBLISH_DERIVED(info, TQXTeamRecord, TimerStr);
    }
    ClassInfo& rules = ClassRegistry::Editable(TQXScoring::StaticClassInfo());
    // The weights are published under the same codes as the counters: OK_T2 read from a player is
    // a count, and read from the rules it is the weight that ComputeScore multiplies that count
    // by.
    for (const QString& code : MScoring::StatisticCodes()) {
        PropertyInfo p;
        p.name = code;
        p.kind = PropertyKind::Integer;
        p.get = [code](const TObject* o) {
            return QVariant(static_cast<const TQXScoring*>(o)->Weight(code));
        };
        // Goes through SetWeight, so whatever that setter checks also holds for writes by name.
        // Text that is not a number is passed on as 0.
        p.set = [code](TObject* o, const QVariant& v) {
            static_cast<TQXScoring*>(o)->SetWeight(code, v.toInt());
        };
        rules.AddProperty(std::move(p));
    }
    QX_PUBLISH(rules, Scoring, TQXScoring, NomeFile);
}

} // namespace

namespace MScoring {

// Must run before anything looks up the model's classes or properties by name. The order is fixed:
// library first, then the classes, then their properties.
void RegisterClasses() {
    // Later calls do nothing. Without the flag a second run would add the properties again, since
    // only registerBaseProperties checks for names already there. It is a plain bool, so the first
    // call should be over before other threads make theirs.
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made from within the steps below returns at once. If a
    // step throws, the registration is not tried again.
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
