#pragma once

#include "persistence/metadata/VaultModelTable.h"

#include <QString>
#include <QStringView>

// The attributes of the game's persistent classes, each named once. Every class has one list,
// in the order its attributes are declared in the model resource; an entry is the attribute's
// name and its kind (with size, default, edit mask or object class where it has one). From a
// list come:
//  - a typed key per attribute, QXSchema::<Class>::<Name>: the getters and setters read and
//    write the attribute through it, and the property table publishes it under its name, so a
//    misspelt name or an accessor of the wrong kind does not compile;
//  - the class's rows of the model table (QXSchema::<Class>::Rows), which the build writes into
//    the model resource.
namespace QXSchema {

// The kind of an attribute and what its row states besides the name.
template <TVaultAttributeType T> struct AttrShape {
    static constexpr TVaultAttributeType type = T;
    VaultModelTable::Attribute row;
};

template <TVaultAttributeType T>
constexpr AttrShape<T> Make(int size = 0, const char* objectClassName = "", const char* defaultValue = "",
                            const char* editMask = "") {
    return {{.name = "",
             .type = T,
             .size = size,
             .objectClassName = objectClassName,
             .defaultValue = defaultValue,
             .editMask = editMask}};
}

constexpr AttrShape<atInteger> Int(const char* defaultValue = "") {
    return Make<atInteger>(0, "", defaultValue);
}
constexpr AttrShape<atString> Str(int size = 0, const char* defaultValue = "") {
    return Make<atString>(size, "", defaultValue);
}
constexpr AttrShape<atBoolean> Bool(const char* defaultValue = "") {
    return Make<atBoolean>(0, "", defaultValue);
}
constexpr AttrShape<atFloat> Float() {
    return Make<atFloat>();
}
constexpr AttrShape<atDateTime> DateTime(const char* editMask = "") {
    return Make<atDateTime>(0, "", "", editMask);
}
constexpr AttrShape<atTime> Time(const char* editMask = "") {
    return Make<atTime>(0, "", "", editMask);
}
constexpr AttrShape<atPart> Part(const char* objectClassName) {
    return Make<atPart>(0, objectClassName);
}
constexpr AttrShape<atParts> Parts(const char* objectClassName) {
    return Make<atParts>(0, objectClassName);
}
// An attribute with a column of its own in a stored class.
template <TVaultAttributeType T>
constexpr AttrShape<T> StoredAs(AttrShape<T> shape, const char* storageName, bool isIndexed,
                                bool isRequired) {
    shape.row.storageName = storageName;
    shape.row.isIndexed = isIndexed;
    shape.row.isRequired = isRequired;
    return shape;
}

template <TVaultAttributeType T>
constexpr VaultModelTable::Attribute Row(const char* name, AttrShape<T> shape) {
    shape.row.name = name;
    return shape.row;
}

// The name of one attribute of one kind.
template <TVaultAttributeType T> struct Key {
    static constexpr TVaultAttributeType type = T;
    QStringView name;
    // The name over the literal's own characters: reading an attribute copies no text.
    QString Name() const { return QString::fromRawData(name.data(), name.size()); }
};

// ---- the lists

// The identity and time stamp of every model object.
#define QX_VAULTOBJECT_ATTRIBUTES(X)                                                                         \
    X(Description, StoredAs(Str(200), "DX", true, true))                                                     \
    X(UpdateTimeStamp, StoredAs(DateTime(), "UPDTIMESTAMP", false, true))

#define QX_IDSEQUENCE_ATTRIBUTES(X) X(NextId, Int())

#define QX_PROPERTY_ATTRIBUTES(X) X(PropName, Str()) X(PropType, Str()) X(PropValue, Str())

#define QX_EVENTTYPE_ATTRIBUTES(X) X(Category, Int())

#define QX_EVENT_ATTRIBUTES(X)                                                                               \
    X(IdTipo, Str(32))                                                                                       \
    X(EventTime, Int())                                                                                      \
    X(EventDateTime, DateTime())                                                                             \
    X(IdPlayer, Str(32))                                                                                     \
    X(EventProperty, Parts("TQXProperty"))                                                                   \
    X(IdGameTime, Str(32))                                                                                   \
    X(IdTeamPlayer, Str(32))

#define QX_SHOOT_ATTRIBUTES(X)                                                                               \
    X(IdTipo, Str(32))                                                                                       \
    X(CoordX, Int())                                                                                         \
    X(CoordY, Int())                                                                                         \
    X(Made, Bool())                                                                                          \
    X(IdEvent, Str(32))                                                                                      \
    X(PointsNumber, Int())

#define QX_SHOOTINGMAP_ATTRIBUTES(X) X(Tiri, Parts("TQXShoot"))

#define QX_GAME_ATTRIBUTES(X)                                                                                \
    X(Opponents, Part("TQXTeam"))                                                                            \
    X(Bonus_Fouls, Int())                                                                                    \
    X(Competition, Str(40))                                                                                  \
    X(SCMCode, Str(32))                                                                                      \
    X(DateTimeStr, Str(16))                                                                                  \
    X(Date_Time, DateTime("!99/99/9999 99:99;1; "))                                                          \
    X(Regular_Quarter_Duration, Int())                                                                       \
    X(Extratime_Duration, Int())                                                                             \
    X(Fouls_for_expulsion, Int())                                                                            \
    X(Turn, Str(40))                                                                                         \
    X(Place, Str(50))                                                                                        \
    X(Regular_quarter_count, Int())                                                                          \
    X(Num_Players, Int())                                                                                    \
    X(Num_Players_Available, Int())                                                                          \
    X(Scoring_Rules, Part("TQXScoring"))                                                                     \
    X(Team, Part("TQXTeam"))                                                                                 \
    X(Season, Str(30))                                                                                       \
    X(Status, Int())                                                                                         \
    X(Quarters, Parts("TQXQuarter"))                                                                         \
    X(Timer_active, Bool())                                                                                  \
    X(ThrowType, Parts("TQXShootType"))                                                                      \
    X(EventType, Parts("TQXEventType"))                                                                      \
    X(IdSequence, Part("TQXIdSequence"))                                                                     \
    X(Events, Parts("TQXEvent"))                                                                             \
    X(UseShootingMap, Bool("True"))                                                                          \
    X(UseShootingMap_Opponents, Bool("False"))                                                               \
    X(IdFileName, Str(100))                                                                                  \
    X(ShootingMapType, Str(3, "STD"))                                                                        \
    X(AutoStopTimeOnFouls, Bool("False"))                                                                    \
    X(DoubleTeam, Bool("False"))                                                                             \
    X(Original_quarter_count, Int())

// The recorded statistics, negative ones first, as players, teams and scoring rules declare them.
#define QX_NEGATIVE_COUNTERS(X)                                                                              \
    X(KO_PF, Int())                                                                                          \
    X(KO_TF, Int()) X(KO_TO, Int()) X(KO_BA, Int()) X(KO_T1, Int()) X(KO_T2, Int()) X(KO_T3, Int())
#define QX_POSITIVE_COUNTERS(X)                                                                              \
    X(OK_AST, Int())                                                                                         \
    X(OK_FA, Int())                                                                                          \
    X(OK_ST, Int())                                                                                          \
    X(OK_DEF, Int()) X(OK_OFF, Int()) X(OK_BS, Int()) X(OK_T1, Int()) X(OK_T2, Int()) X(OK_T3, Int())

#define QX_PLAYER_ATTRIBUTES(X)                                                                              \
    X(ShootingMap, Part("TQXShootingMap"))                                                                   \
    X(Height, Int())                                                                                         \
    X(PlayerSurname, Str(30))                                                                                \
    X(Picture, Str(50))                                                                                      \
    X(PictureNoImage, Str(50))                                                                               \
    QX_NEGATIVE_COUNTERS(X)                                                                                  \
    X(PlayerName, Str(30))                                                                                   \
    X(Number, Int())                                                                                         \
    QX_POSITIVE_COUNTERS(X)                                                                                  \
    X(PER_T1, Str(5))                                                                                        \
    X(PER_T2, Str(5))                                                                                        \
    X(PER_T3, Str(5))                                                                                        \
    X(Total_Points, Int())                                                                                   \
    X(Total_Rebounds, Int())                                                                                 \
    X(Position, Str(20))                                                                                     \
    X(Score, Int())                                                                                          \
    X(PlayerNickname, Str(20))                                                                               \
    X(Status, Int())                                                                                         \
    X(TimeStr, Str(5))                                                                                       \
    X(Played_Time, Time("!99:99;1; "))                                                                       \
    X(TOT_T1, Int("-1"))                                                                                     \
    X(TOT_T2, Int("-1"))                                                                                     \
    X(TOT_T3, Int("-1"))                                                                                     \
    X(SF, Bool())                                                                                            \
    X(Weight, Float())                                                                                       \
    X(BirthDate, DateTime())                                                                                 \
    X(Sex, Str(1))

#define QX_TEAM_ATTRIBUTES(X)                                                                                \
    X(Players, Parts("TQXPlayer"))                                                                           \
    X(Team_manager, Str(50))                                                                                 \
    X(Coach, Str(50))                                                                                        \
    X(CAvg_T1, Str(5))                                                                                       \
    X(CAvg_T2, Str(5))                                                                                       \
    X(CAvg_T3, Str(5))                                                                                       \
    X(Jersey_Color, Int())                                                                                   \
    X(Number_Color, Int())                                                                                   \
    QX_NEGATIVE_COUNTERS(X)                                                                                  \
    QX_POSITIVE_COUNTERS(X)                                                                                  \
    X(Logo, Str(50))                                                                                         \
    X(LogoFullPath, Str(200))                                                                                \
    X(Points, Int())                                                                                         \
    X(Total_Rebounds, Int())                                                                                 \
    X(Score, Int())                                                                                          \
    X(Background, Str(50))                                                                                   \
    X(Lable, Str(3))                                                                                         \
    X(TimeStr, Str(5))                                                                                       \
    X(Played_Time, Time())                                                                                   \
    X(TimeOuts, Parts("TQXTimeOut"))                                                                         \
    X(Fouls, Parts("TQXFoul"))                                                                               \
    X(TeamRebs, Parts("TQXTeamReb"))                                                                         \
    X(Tot_Fouls, Int())                                                                                      \
    X(Tot_TeamRebs, Int())                                                                                   \
    X(IdFileName, Str(100))                                                                                  \
    X(Sex, Str(1))                                                                                           \
    X(TOT_T1, Int())                                                                                         \
    X(TOT_T2, Int())                                                                                         \
    X(TOT_T3, Int())

// A time-out, a team technical foul or a team rebound.
#define QX_TEAMRECORD_ATTRIBUTES(X) X(Quarter_Num, Int()) X(Timer, DateTime())

#define QX_QUARTER_ATTRIBUTES(X)                                                                             \
    X(Durata_minuti, Int())                                                                                  \
    X(Opponents_Fouls, Int())                                                                                \
    X(Team_Fouls, Int())                                                                                     \
    X(Opponents_TeamRebs, Int())                                                                             \
    X(Team_TeamRebs, Int())                                                                                  \
    X(Number, Int())                                                                                         \
    X(Opponents_Points, Int())                                                                               \
    X(TeamPoints, Int())                                                                                     \
    X(Opponents_Partial_Points, Int())                                                                       \
    X(Team_Partial_Points, Int())                                                                            \
    X(TextTeamPoints, Str())                                                                                 \
    X(TextOpponents_Points, Str())                                                                           \
    X(Extratime, Bool())                                                                                     \
    X(Timer, DateTime())

#define QX_SCORING_ATTRIBUTES(X) QX_NEGATIVE_COUNTERS(X) QX_POSITIVE_COUNTERS(X) X(NomeFile, Str(255))

// ---- what the lists give

#define QX_SCHEMA_KEY(name, shape) inline constexpr Key<decltype(shape)::type> name{u"" #name};
#define QX_SCHEMA_ROW(name, shape) Row(#name, shape),
#define QX_SCHEMA_CLASS(Class, LIST)                                                                         \
    namespace Class {                                                                                        \
    LIST(QX_SCHEMA_KEY)                                                                                      \
    inline constexpr VaultModelTable::Attribute Rows[] = {LIST(QX_SCHEMA_ROW)};                              \
    }

QX_SCHEMA_CLASS(VaultObject, QX_VAULTOBJECT_ATTRIBUTES)
QX_SCHEMA_CLASS(IdSequence, QX_IDSEQUENCE_ATTRIBUTES)
QX_SCHEMA_CLASS(Property, QX_PROPERTY_ATTRIBUTES)
QX_SCHEMA_CLASS(EventType, QX_EVENTTYPE_ATTRIBUTES)
QX_SCHEMA_CLASS(Event, QX_EVENT_ATTRIBUTES)
QX_SCHEMA_CLASS(Shoot, QX_SHOOT_ATTRIBUTES)
QX_SCHEMA_CLASS(ShootingMap, QX_SHOOTINGMAP_ATTRIBUTES)
QX_SCHEMA_CLASS(Game, QX_GAME_ATTRIBUTES)
QX_SCHEMA_CLASS(Player, QX_PLAYER_ATTRIBUTES)
QX_SCHEMA_CLASS(Team, QX_TEAM_ATTRIBUTES)
QX_SCHEMA_CLASS(TeamRecord, QX_TEAMRECORD_ATTRIBUTES)
QX_SCHEMA_CLASS(Quarter, QX_QUARTER_ATTRIBUTES)
QX_SCHEMA_CLASS(Scoring, QX_SCORING_ATTRIBUTES)

// The recorded statistics in declaration order, for every class that carries them.
#define QX_SCHEMA_COUNTER(name, shape) Key<decltype(shape)::type>{u"" #name},
inline constexpr Key<atInteger> Counters[] = {QX_NEGATIVE_COUNTERS(QX_SCHEMA_COUNTER)
                                                  QX_POSITIVE_COUNTERS(QX_SCHEMA_COUNTER)};
// The made and the missed shots of each kind, 1 to 3 points.
inline constexpr Key<atInteger> MadeShots[] = {Player::OK_T1, Player::OK_T2, Player::OK_T3};
inline constexpr Key<atInteger> MissedShots[] = {Player::KO_T1, Player::KO_T2, Player::KO_T3};

#undef QX_SCHEMA_COUNTER
#undef QX_SCHEMA_CLASS
#undef QX_SCHEMA_ROW
#undef QX_SCHEMA_KEY

} // namespace QXSchema
