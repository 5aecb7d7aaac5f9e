#pragma once

#include "model/MScoringRules.h"
#include "model/MScoringViews.h"
#include "model/QXSchema.h"
#include "persistence/library/NVVaultObject.h"

#include <QPoint>
#include <QRect>
#include <QVariant>

class TQXGame;
class TQXTeam;
class TQXPlayer;
class TQXQuarter;
class TQXEvent;
class TQXEventType;
class TQXShootType;
class TQXShootingMap;
class TQXScoring;
class TVaultPart;
class TVaultParts;

// The common C++ base of the model's classes (not a class of its own for the framework): typed access
// to the attributes an object was made with from its metadata, by the keys of QXSchema, so that an
// attribute is read and written only under a name and a kind its class declares.
class TQXVaultObject : public TNVVaultObject {
protected:
    TQXVaultObject() = default;

    int IntAttr(QXSchema::Key<atInteger> key) const;
    void SetIntAttr(QXSchema::Key<atInteger> key, int value);
    QString StrAttr(QXSchema::Key<atString> key) const;
    void SetStrAttr(QXSchema::Key<atString> key, const QString& value);
    bool BoolAttr(QXSchema::Key<atBoolean> key) const;
    void SetBoolAttr(QXSchema::Key<atBoolean> key, bool value);
    double FloatAttr(QXSchema::Key<atFloat> key) const;
    void SetFloatAttr(QXSchema::Key<atFloat> key, double value);
    TDateTime DateTimeAttr(QXSchema::Key<atDateTime> key) const;
    void SetDateTimeAttr(QXSchema::Key<atDateTime> key, TDateTime value);
    TDateTime DateTimeAttr(QXSchema::Key<atTime> key) const;
    void SetDateTimeAttr(QXSchema::Key<atTime> key, TDateTime value);
    TVaultPart* PartAttr(QXSchema::Key<atPart> key) const;
    TVaultParts* PartsAttr(QXSchema::Key<atParts> key) const;
    // A recorded statistic by its code, for the objects that carry the counters; the caller has
    // checked the code (MScoring::IsStatisticCode), as it comes from an event type at run time.
    int CounterAttr(const QString& code) const;
    void SetCounterAttr(const QString& code, int value);

    // The object for keeping a derived value (a total, a percentage text, a played-time text) in its
    // attribute while the value is read: documents and reports read the attribute, but bringing it up
    // to date is no change of the scout's, so an opened game that is only looked at stays unchanged.
    template <class T> class TDerivedWriter {
    public:
        explicit TDerivedWriter(const T* object) : m_object(const_cast<T*>(object)), m_guard(m_object) {}
        T* operator->() const { return m_object; }

    private:
        T* m_object;
        ChangesGuard m_guard;
    };
    template <class T> static TDerivedWriter<T> Derived(const T* object) { return TDerivedWriter<T>(object); }
};

// The base of the model objects whose description is derived from their other values: reading the
// description recomputes it first.
class TQXObject : public TQXVaultObject {
    COURTLOG_CLASSINFO(TQXObject)
public:
    // Recomputes the description; nothing at this level.
    virtual void RicalcolaDescription() {}
    // Clones keep their source's Id.
    TVaultObject* CloneFrom(const TVaultObject* source, TVaultConnector* connector) const override;

protected:
    TQXObject() = default;
    QString GetDescription() const override;
};

// The counter that gives the events of a game their identifiers.
class TQXIdSequence : public TQXVaultObject {
    COURTLOG_CLASSINFO(TQXIdSequence)
public:
    int NextId() const;
    void SetNextId(int value);
    // The current value; the sequence moves on (after the largest integer it goes on at 1).
    int GetNext();
    QString NextIdStr() { return QString::number(GetNext()); }

protected:
    TQXIdSequence() = default;
};

// A named value attached to an event.
class TQXProperty : public TQXVaultObject {
    COURTLOG_CLASSINFO(TQXProperty)
public:
    QString PropName() const;
    void SetPropName(const QString& value);
    // "str", "int" or "bool".
    QString PropType() const;
    void SetPropType(const QString& value);
    QString PropValue() const;
    void SetPropValue(const QString& value);

protected:
    TQXProperty() = default;
};

// One kind of event of a game.
class TQXEventType : public TQXObject {
    COURTLOG_CLASSINFO(TQXEventType)
public:
    // 1 a positive statistic, 2 a negative one, 0 a status or clock event.
    int Category() const;
    void SetCategory(int value);

protected:
    TQXEventType() = default;
};

// One kind of shot of a game.
class TQXShootType : public TQXObject {
    COURTLOG_CLASSINFO(TQXShootType)
protected:
    TQXShootType() = default;
};

// A quarter or a period of extra time of a game, with its clock and the score up to it.
class TQXQuarter : public TQXVaultObject {
    COURTLOG_CLASSINFO(TQXQuarter)
public:
    TVaultObject* CloneFrom(const TVaultObject* source, TVaultConnector* connector) const override;

    int Number() const;
    // Stores the number, then the description and the Id follow it.
    void SetNumber(int value);
    bool Extratime() const;
    void SetExtratime(bool value);
    int Durata_minuti() const;
    // A duration of 60 minutes or more (or below 0) is refused with EConvertError before anything changes.
    void SetDurata_minuti(int value);
    // The remaining time as a time of day.
    TDateTime Timer() const;
    // A value beyond the full duration is stored as the full duration; other values (negative ones too)
    // are stored as they are, to the millisecond.
    void SetTimer(TDateTime value);
    // The running points; a value outside 0 to MScoring::MaxCount is ignored.
    int TeamPoints() const;
    void SetTeamPoints(int value);
    int Opponents_Points() const;
    void SetOpponents_Points(int value);
    int Team_Partial_Points() const;
    int Opponents_Partial_Points() const;
    QString TextTeamPoints() const;
    QString TextOpponents_Points() const;
    // The own side's team fouls and team rebounds take any value a game counts, negative ones too; the
    // opponents' ignore negative ones. Beyond MScoring::MaxCount either way a value is ignored.
    int Team_Fouls() const;
    void SetTeam_Fouls(int value);
    int Opponents_Fouls() const;
    void SetOpponents_Fouls(int value);
    int Team_TeamRebs() const;
    void SetTeam_TeamRebs(int value);
    int Opponents_TeamRebs() const;
    void SetOpponents_TeamRebs(int value);
    // The team fouls, or team rebounds, of a side moved by a difference through the side's setter, held
    // to what a game counts.
    void MoveFouls(bool ownSide, int difference);
    void MoveTeamRebs(bool ownSide, int difference);

    TQXGame* Partita() const;
    int DurataInSecondi() const { return Durata_minuti() * 60; }
    int TempoMancanteInSecondi() const;
    int TempoTrascorsoInSecondi() const { return DurataInSecondi() - TempoMancanteInSecondi(); }
    bool IsNotStarted() const;
    // Files the event in this quarter and in the game's events; answers its index there.
    int AddEvent(TQXEvent* event);
    void UpdateDescription();
    void ComputePartialPoints();
    // Raises EVaultValidationError naming the first figure beyond what a game holds (the duration, the
    // points, the team fouls and team rebounds).
    void CheckFigures() const;

protected:
    TQXQuarter() = default;
    // "1° Quarter" in the language shown: a game recorded in one language reads in another.
    QString GetDescription() const override;

private:
    void RefreshTabellone() const;
};

// One recorded event of a game.
class TQXEvent : public TQXObject {
    COURTLOG_CLASSINFO(TQXEvent)
public:
    QString IdTipo() const;
    void SetIdTipo(const QString& value);
    // Seconds elapsed in the quarter when the event was recorded.
    int EventTime() const;
    void SetEventTime(int value);
    TDateTime EventDateTime() const;
    void SetEventDateTime(TDateTime value);
    QString IdPlayer() const;
    void SetIdPlayer(const QString& value);
    QString IdTeamPlayer() const;
    void SetIdTeamPlayer(const QString& value);
    QString IdGameTime() const;
    void SetIdGameTime(const QString& value);

    int EventPropertyCount() const;
    TQXProperty* EventProperty(int index) const;
    // Takes over the caller's reference; answers the index.
    int AddEventProperty(TQXProperty* property);
    int AddStrProperty(const QString& name, const QString& value);
    int AddIntProperty(const QString& name, int value);
    // True is stored as "-1", false as "0".
    int AddBoolProperty(const QString& name, bool value);

    TQXGame* Partita() const;
    TQXQuarter* TempoDiGioco() const;
    // Raises "Internal Error: Event type %s not found." for a type the game does not have.
    TQXEventType* Tipo() const;
    TQXTeam* TeamPlayer() const;
    TQXPlayer* Player() const;
    // The quarter's clock when the event was recorded; 0 when the quarter is not found.
    TDateTime Timer() const;
    QString TempoAsString() const;
    QString TimerAsString() const;
    QString TipoEventoAsString() const;
    QString TeamAsString() const;
    QString PlayerAsString() const;
    // The value of the event's property of that name; empty when it has none.
    QString PropertyValue(const QString& name) const;
    // What the scout reads as the event's kind: its type (the type's code when the game has no such
    // type), a correction as one ("Field goal (corr. -1)"), a change of status as the status it led to
    // ("Sent off", "Game in progress"). Never raises.
    QString KindText() const;

    void RicalcolaDescription() override;

protected:
    TQXEvent() = default;

private:
    int AddProperty(const QString& name, const QString& type, const QString& value);
};

// One shot placed on the court map, in court units (0 to 10000 on each axis).
class TQXShoot : public TQXObject {
    COURTLOG_CLASSINFO(TQXShoot)
public:
    QString IdTipo() const;
    void SetIdTipo(const QString& value);
    int CoordX() const;
    void SetCoordX(int value);
    int CoordY() const;
    void SetCoordY(int value);
    QPoint Coords() const { return QPoint(CoordX(), CoordY()); }
    void SetCoords(const QPoint& value);
    bool Made() const;
    void SetMade(bool value);
    QString IdEvent() const;
    void SetIdEvent(const QString& value);
    int PointsNumber() const;
    void SetPointsNumber(int value);

    TQXShootingMap* ShootingMap() const;
    TQXEvent* Evento() const;
    TQXShootType* Tipo() const;
    void RicalcolaDescription() override;

    // The court rectangle and the conversions between court points and points of a picture of it
    // (picture rectangles start at the origin).
    static QRect CourtRect() { return QRect(0, 0, 10000, 10000); }
    static QPoint CoordsToMappa(const QPoint& courtPoint, const QRect& pictureRect);
    static QPoint MappaToCoords(const QPoint& picturePoint, const QRect& pictureRect);

protected:
    TQXShoot() = default;

private:
    TQXGame* Game() const;
};

// The shots of a player, in the order they were placed.
class TQXShootingMap : public TQXVaultObject {
    COURTLOG_CLASSINFO(TQXShootingMap)
public:
    int TiriCount() const;
    TQXShoot* Tiri(int index) const;
    // Takes over the caller's reference; answers the index.
    int AddTiro(TQXShoot* shot);
    void ClearTiri();
    void DeleteTiro(int index);
    void Reset() { ClearTiri(); }
    // Deletes the newest shot whose event has that type; false when no shot matches.
    bool RemoveLastTiro(const QString& idTipo);
    TQXPlayer* Player() const;

protected:
    TQXShootingMap() = default;
};

// The weights of the evaluation score, one per statistic, and the file they were last kept in.
class TQXScoring : public TQXVaultObject {
    COURTLOG_CLASSINFO(TQXScoring)
public:
    // The weight of a statistic code (0 for a name that is none). A weight outside -MScoring::MaxWeight
    // to MScoring::MaxWeight is ignored.
    int Weight(const QString& code) const;
    void SetWeight(const QString& code, int value);
    QString NomeFile() const;
    void SetNomeFile(const QString& value);

    // Validation and the rules document.
    void CheckValues(TStringList* errorList) override;
    // Raises EVaultValidationError naming the first weight beyond what the rules allow.
    void CheckFigures() const;
    void SaveToFile(const QString& fileName) override;
    // The inherited loads, then CheckFigures.
    void LoadFromFile(const QString& fileName) override;
    void LoadFromBinaryFile(const QString& fileName) override;

protected:
    TQXScoring() = default;
    void AfterCreate() override;
};

// A time-out, a team technical foul or a team rebound: stamped with the quarter and its clock.
class TQXTeamRecord : public TQXVaultObject {
public:
    int Quarter_Num() const;
    void SetQuarter_Num(int value);
    TDateTime Timer() const;
    void SetTimer(TDateTime value);
    // The clock as minutes and seconds, "04:31".
    QString TimerStr() const;
    TQXTeam* Team() const;
    // The quarter's number, clock, description and Id, and the moment of recording as UpdateTimeStamp.
    void Stamp(const TQXQuarter* quarter);

protected:
    TQXTeamRecord() = default;
    // "2° Quarter - 04:31", its quarter named in the language shown; the Id keeps the stamped text.
    QString GetDescription() const override;
};

class TQXTimeOut : public TQXTeamRecord {
    COURTLOG_CLASSINFO(TQXTimeOut)
public:
    TVaultObject* CloneFrom(const TVaultObject* source, TVaultConnector* connector) const override;

protected:
    TQXTimeOut() = default;
};

class TQXFoul : public TQXTeamRecord {
    COURTLOG_CLASSINFO(TQXFoul)
public:
    TVaultObject* CloneFrom(const TVaultObject* source, TVaultConnector* connector) const override;

protected:
    TQXFoul() = default;
};

class TQXTeamReb : public TQXTeamRecord {
    COURTLOG_CLASSINFO(TQXTeamReb)
public:
    TVaultObject* CloneFrom(const TVaultObject* source, TVaultConnector* connector) const override;

protected:
    TQXTeamReb() = default;
};

// A player of a team: identity, the sixteen recorded statistics and what is derived from them, the status
// and the links to the views that show it.
class TQXPlayer : public TQXVaultObject {
    COURTLOG_CLASSINFO(TQXPlayer)
public:
    TVaultObject* CloneFrom(const TVaultObject* source, TVaultConnector* connector) const override;
    // A new code is also written into the events of the player's game that named the old one.
    void SetId(const QString& value) override;
    bool IsIdEditable() const override { return true; }

    int Number() const;
    void SetNumber(int value);
    QString PlayerName() const;
    // Stored without blanks and control characters at both ends.
    void SetPlayerName(const QString& value);
    QString PlayerSurname() const;
    void SetPlayerSurname(const QString& value);
    QString PlayerNickname() const;
    void SetPlayerNickname(const QString& value);
    QString Position() const;
    void SetPosition(const QString& value);
    int Height() const;
    void SetHeight(int value);
    double Weight() const;
    void SetWeight(double value);
    TDateTime BirthDate() const;
    void SetBirthDate(TDateTime value);
    // "M", "F" or empty; any other text is ignored.
    QString Sex() const;
    void SetSex(const QString& value);
    QString Picture() const;
    void SetPicture(const QString& value);
    // The photo's name, or the placeholder's when there is no photo (stored and answered).
    QString PictureNoImage() const;
    QString GetNoImageFileName() const { return MScoring::NoImageFileName(Sex()); }
    QString GetNoImageFullPath() const { return MScoring::ImagesPath() + GetNoImageFileName(); }
    bool SF() const;
    void SetSF(bool value);

    // The recorded statistics by code. A value below 0 or above MScoring::MaxCount is ignored; a change
    // recomputes the team's points (shots), moves the current quarter's fouls (personal, technical and
    // received fouls) and recomputes the evaluation score.
    int Counter(const QString& code) const;
    void SetCounter(const QString& code, int value);

    // Derived values: each is computed, stored and answered.
    int Total_Points() const;
    int Total_Rebounds() const;
    int TOT_T1() const { return Attempts(1); }
    int TOT_T2() const { return Attempts(2); }
    int TOT_T3() const { return Attempts(3); }
    QString PER_T1() const { return PercentageText(1); }
    QString PER_T2() const { return PercentageText(2); }
    QString PER_T3() const { return PercentageText(3); }
    double PERC_T1() const { return Percentage(1); }
    double PERC_T2() const { return Percentage(2); }
    double PERC_T3() const { return Percentage(3); }
    int GetTotalFouls() const { return IntAttr(QXSchema::Player::KO_PF) + IntAttr(QXSchema::Player::KO_TF); }
    int Score() const;
    void SetScore(int value);
    // Recomputes the evaluation score from the game's scoring rules (0 outside a game).
    void ComputeScore();
    void UpdateTeamPoints();

    // Played time as a time of day, held to the second; negative values become 0.
    TDateTime Played_Time() const;
    void SetPlayed_Time(TDateTime value);
    int PlayedSeconds() const { return MScoring::TimeToSeconds(Played_Time()); }
    void SetPlayedSeconds(int seconds) { SetPlayed_Time(MScoring::SecondsToTime(qMax(0, seconds))); }
    // "mm:ss" of the played time, stored and answered.
    QString TimeStr() const;
    void SetTimeStr(const QString& value);

    int Status() const;
    // A real change stops the game's clock and swaps the visible view.
    void SetStatus(int value);
    TStatusPlayer StatusEnum() const { return TStatusPlayer(Status()); }
    void SetStatusEnum(TStatusPlayer value) { SetStatus(int(value)); }
    QString StatusStr() const { return MScoring::StatusPlayerToStr(StatusEnum()); }
    static QString StatusEnumName(TStatusPlayer value) { return MScoring::StatusPlayerName(value); }
    bool IsInCampo() const { return StatusEnum() == sgInCampo; }
    bool IsAvailable() const { return StatusEnum() == sgInBench || StatusEnum() == sgInCampo; }
    // The game is in progress or at a break and the player is on the bench or on court.
    bool CanRecordEvents() const;

    TQXShootingMap* ShootingMap() const;
    TQXTeam* Team() const;
    TQXTeam* GetTeam() const { return Team(); }
    TQXGame* GetPartita() const;

    // Every statistic back to 0, on the bench, no played time, no shots; the views are not refreshed
    // meanwhile.
    void Reset();

    IQXPlayerView* FrameInCampo() const { return m_frameInCampo.Get(); }
    void SetFrameInCampo(IQXPlayerView* view) { m_frameInCampo.Set(view); }
    IQXBenchView* FrameInBench() const { return m_frameInBench.Get(); }
    void SetFrameInBench(IQXBenchView* view) { m_frameInBench.Set(view); }
    bool DisableUpdate() const { return m_disableUpdate; }
    void SetDisableUpdate(bool value) { m_disableUpdate = value; }
    void RefreshFrameInCampo(TRefreshModes modes);
    void RefreshFrameInBench();
    void RefreshFrames(TRefreshModes modes);
    void UpdateFramesVisibility();

    // Fouls: out of the game at the game's limit, back to the bench when a foul is taken back below it.
    void CheckFoulsExpulsion();

    // Validation.
    void CheckValues(TStringList* errorList) override;
    // Raises the database error when another player of the same team has exactly the same code.
    void CheckUniqueId() const;
    // Raises EVaultValidationError naming the first counter beyond what a game counts.
    void CheckFigures() const;

protected:
    TQXPlayer() = default;
    void AfterCreate() override;

private:
    void UpdateDescription();
    int Attempts(int kind) const;
    double Percentage(int kind) const;
    QString PercentageText(int kind) const;
    // Moves the current quarter's fouls of a side by a difference (only in a game with a quarter).
    void MoveQuarterFouls(bool ownSide, int difference) const;

    TQXViewLink<IQXPlayerView> m_frameInCampo;
    TQXViewLink<IQXBenchView> m_frameInBench;
    bool m_disableUpdate = false;
};

// A team: its roster, identity, records and the totals of its players.
class TQXTeam : public TQXVaultObject {
    COURTLOG_CLASSINFO(TQXTeam)
public:
    TVaultObject* CloneFrom(const TVaultObject* source, TVaultConnector* connector) const override;
    // A new Id is also written into the events of the team's game that named the old one.
    void SetId(const QString& value) override;
    void GetAttributeValues(const QString& attributeName, QStringList& values) const override;
    void GetAttributeValueCaptions(const QString& attributeName, QStringList& captions) const override;

    QString Lable() const;
    // Stores the label trimmed; the team's Id becomes the text as passed.
    void SetLable(const QString& value);
    QString Coach() const;
    void SetCoach(const QString& value);
    QString Team_manager() const;
    void SetTeam_manager(const QString& value);
    int Jersey_Color() const;
    void SetJersey_Color(int value);
    int Number_Color() const;
    void SetNumber_Color(int value);
    QString Logo() const;
    void SetLogo(const QString& value);
    // The user's working folder followed by the logo's name.
    QString LogoFullPath() const;
    void SetLogoFullPath(const QString& value);
    QString Background() const;
    void SetBackground(const QString& value);
    // "M", "F", "X" or empty; any other text is ignored.
    QString Sex() const;
    void SetSex(const QString& value);
    QString IdFileName() const;

    // Team totals (summed by ComputeTotals).
    int Counter(const QString& code) const;
    int TOT_T1() const;
    int TOT_T2() const;
    int TOT_T3() const;
    QString CAvg_T1() const;
    QString CAvg_T2() const;
    QString CAvg_T3() const;
    int Total_Rebounds() const;
    int Score() const;
    TDateTime Played_Time() const;
    QString TimeStr() const;

    int Points() const;
    // Ignored below 0, above MScoring::MaxCount or without a game with a current quarter; otherwise also
    // the quarter's score.
    void SetPoints(int value);
    int Tot_Fouls() const;
    // Ignored below 0 or above MScoring::MaxCount; moves the current quarter's fouls of the team's side
    // by the difference.
    void SetTot_Fouls(int value);
    int Tot_TeamRebs() const;
    // Ignored below 0 or above MScoring::MaxCount; moves the current quarter's team rebounds of the
    // team's side by the difference.
    void SetTot_TeamRebs(int value);

    int PlayersCount() const;
    TQXPlayer* Players(int index) const;
    TQXPlayer* GetPlayers(int index) const { return Players(index); }
    void SetPlayers(int index, TQXPlayer* player);
    // Takes over the caller's reference; answers the index.
    int AddPlayer(TQXPlayer* player);
    void RemovePlayer(TQXPlayer* player);
    TQXPlayer* FindPlayer(const QString& id) const;
    QString NextPlayerId() const;
    static int ComparePlayersByNumber(TQXPlayer* player1, TQXPlayer* player2);
    void SortPlayersByNumber();

    int TimeOutCount() const;
    TQXTimeOut* GeTQXTimeOuts(int index) const;
    void SeTQXTimeOuts(int index, TQXTimeOut* record);
    int FoulsCount() const;
    TQXFoul* GeTQXFouls(int index) const;
    void SeTQXFouls(int index, TQXFoul* record);
    int TeamRebsCount() const;
    TQXTeamReb* GeTQXTeamRebs(int index) const;
    void SeTQXTeamRebs(int index, TQXTeamReb* record);
    int AddTimeOut(TQXTimeOut* record);
    int AddFoul(TQXFoul* record);
    int AddTeamReb(TQXTeamReb* record);
    void ClearTimeOuts();
    void ClearFouls();
    void ClearTeamRebs();
    void RemoveTimeOut(TQXTimeOut* record);
    void RemoveFoul(TQXFoul* record);
    // Also lowers Tot_TeamRebs by one.
    void RemoveTeamReb(TQXTeamReb* record);
    // New records stamped with the current quarter of the team's game; null (nothing recorded) when there
    // is no such quarter, or for a team rebound when the side has as many as a game counts.
    TQXTimeOut* NewTimeOut();
    TQXFoul* NewFoul();
    TQXTeamReb* NewTeamReb();

    TQXGame* GetPartita() const;
    bool IsOwnTeam() const;
    bool UsesShootingMap() const;
    void SetStartingFive();
    // Every player reset, the records emptied, points, team fouls and team rebounds back to 0.
    void ResetStatistics();
    // Points := the sum of the players' points.
    void ComputePoints();
    // Every player's score from the game's current weights.
    void ComputeScores();
    // The counters, rebounds, score, played time and attempts summed over the players.
    void ComputeTotals();
    int MaxShotAttempts() const;

    // Validation: the team's identity, and the roster's duplicate codes and names (errors) and jersey
    // numbers (warnings).
    void CheckValues(TStringList* errorList) override;
    void CheckPlayers(TStringList* errors, TStringList* warnings) const;
    // Raises EVaultValidationError naming the first figure of the team or of a player beyond what a game
    // counts.
    void CheckFigures() const;

    // The team document (a second XML declaration in it is repaired once on loading). A document
    // holding a figure no game can is refused after reading, in either form.
    void SaveToFile(const QString& fileName) override;
    void LoadFromFile(const QString& fileName) override;
    void LoadFromBinaryFile(const QString& fileName) override;

protected:
    TQXTeam() = default;
    void AfterCreate() override;

private:
    template <class R> R* NewRecord(QXSchema::Key<atParts> parts);
    void RefreshTabellone() const;
};

// The game: its settings, the two teams, the scoring rules, the quarters and every recorded event.
class TQXGame : public TQXVaultObject {
    COURTLOG_CLASSINFO(TQXGame)
public:
    QString Season() const;
    void SetSeason(const QString& value);
    QString Competition() const;
    void SetCompetition(const QString& value);
    QString Turn() const;
    void SetTurn(const QString& value);
    QString Place() const;
    void SetPlace(const QString& value);
    QString SCMCode() const;
    void SetSCMCode(const QString& value);
    TDateTime Date_Time() const;
    void SetDate_Time(TDateTime value);
    // The locale's short date and time of Date_Time, stored and answered.
    QString DateTimeStr() const;
    int Regular_quarter_count() const;
    void SetRegular_quarter_count(int value);
    int Regular_Quarter_Duration() const;
    // Refused (EConvertError) for 60 minutes or more; ignored once the game has started.
    void SetRegular_Quarter_Duration(int value);
    int Extratime_Duration() const;
    // Refused (EConvertError) for 60 minutes or more.
    void SetExtratime_Duration(int value);
    int Num_Players() const;
    void SetNum_Players(int value);
    int Num_Players_Available() const;
    void SetNum_Players_Available(int value);
    int Fouls_for_expulsion() const;
    void SetFouls_for_expulsion(int value);
    int Bonus_Fouls() const;
    void SetBonus_Fouls(int value);
    int Status() const;
    void SetStatus(int value);
    TStatusPartita StatusEnum() const { return TStatusPartita(Status()); }
    void SetStatusEnum(TStatusPartita value) { SetStatus(int(value)); }
    static QString StatusEnumName(TStatusPartita value) { return MScoring::StatusPartitaName(value); }
    bool Timer_active() const;
    void SetTimer_active(bool value);
    bool UseShootingMap() const;
    // False also clears UseShootingMap_Opponents.
    void SetUseShootingMap(bool value);
    bool UseShootingMap_Opponents() const;
    // True also sets UseShootingMap.
    void SetUseShootingMap_Opponents(bool value);
    // "STD" or "PRO"; an empty value reads (and is stored) as "STD".
    QString ShootingMapType() const;
    void SetShootingMapType(const QString& value);
    bool AutoStopTimeOnFouls() const;
    void SetAutoStopTimeOnFouls(bool value);
    bool DoubleTeam() const;
    void SetDoubleTeam(bool value);
    // The Id made safe for file names, stored and answered.
    QString IdFileName() const;

    TQXTeam* Team() const;
    void SetTeam(TQXTeam* team);
    TQXTeam* Opponents() const;
    void SetOpponents(TQXTeam* team);
    TQXScoring* Scoring_Rules() const;
    void SetScoring_Rules(TQXScoring* rules);
    TQXIdSequence* IdSequence() const;

    int QuartersCount() const;
    TQXQuarter* Quarters(int index) const;
    void SetQuarters(int index, TQXQuarter* quarter);
    int EventsCount() const;
    TQXEvent* Events(int index) const;
    void SetEvents(int index, TQXEvent* event);
    int EventTypeCount() const;
    TQXEventType* EventType(int index) const;
    void SetEventType(int index, TQXEventType* type);
    int ThrowTypeCount() const;
    TQXShootType* ThrowType(int index) const;
    void SetThrowType(int index, TQXShootType* type);

    // List operations; the Add operations take over the caller's reference and answer the index.
    int AddQuarter(TQXQuarter* quarter);
    void DeleteQuarter(int index);
    void ClearQuarters();
    int IndexOfQuarter(TQXQuarter* quarter) const;
    int AddEventType(TQXEventType* type);
    void ClearEventTypes();
    int AddThrowType(TQXShootType* type);
    void ClearThrowTypes();
    void ClearEvents();
    // An event without Id first gets the next identifier of the sequence.
    int AddEvent(TQXEvent* event);
    // Takes the event out of the list and releases it; nothing for an event that is not there.
    void RemoveEvent(TQXEvent* event);
    TQXEventType* NewEventType(const QString& id, const QString& description, int category);
    TQXShootType* NewThrowType(const QString& id, const QString& description);
    void CreateEventTypes();
    void CreateThrowTypes();

    // Lookups by exact Id, the first in list order; null when none.
    TQXEvent* FindEvent(const QString& id) const;
    TQXQuarter* FindQuarter(const QString& id) const;
    TQXEventType* FindEventType(const QString& id) const;
    TQXShootType* FindThrowType(const QString& id) const;
    // Raises "Internal Error: Event type %s not found." when there is none.
    TQXEventType* EventTypeById(const QString& id) const;

    // The last quarter; null when there is none.
    TQXQuarter* GetCurrentQuarter() const;
    // The running points of a side up to quarter number (from 1); null for a number outside the quarters.
    QVariant GetQuarterPoints(bool ownTeam, int number) const;
    // A quarter appended after the others, regular or extra time by its position, its clock full.
    TQXQuarter* NewQuarter();
    // Before the start: the quarters start again from one first quarter.
    void RebuildQuarters();
    void UpdateDescription();
    bool IsStarted() const { return StatusEnum() != spDaSvolgere; }
    bool IsTerminata() const { return StatusEnum() == spTerminata; }
    // Every player's score, then each team's points and totals (the opponents only with players).
    void ComputeAllScores();
    // Every player's score from the current weights, then both sides' totals: what is saved, printed or
    // exported is computed from the counters, never taken as it was stored. The points stay as recorded.
    void ComputeScoresAndTotals();

    IQXScoreboardView* FrameTabellone() const { return m_frameTabellone.Get(); }
    void SetFrameTabellone(IQXScoreboardView* view) { m_frameTabellone.Set(view); }
    void RefreshTabellone();

    // The clock and the game status.
    bool CanStartTimer() const;
    void AutoStopTimer();
    // One step of the clock by delta seconds (-1 a tick, 0 the start, +1/-1 a correction).
    void ClockTick(int delta);
    void IncPlayedTime(TQXTeam* team, int delta);
    bool IsTeamSchierata(const TQXTeam* team) const;
    bool PlayersSchierati() const;
    void SetStartingFives();
    bool IsDecided() const;
    void EndQuarter();
    void StartExtraTime(int minutes);
    void RefreshAllPlayerFrames();
    void Reset();

    // Validation before play: an empty message means the game can be played; otherwise the first error,
    // or every warning in one question, and the set-up page of the error or of the first warning.
    void CheckValues(TStringList* errorList) override;
    void CheckBeforePlay(QString& message, TContext& context, bool skipWarnings);
    bool CheckTeamPlayers(TQXTeam* team, TContext teamContext, QString& message, TContext& context,
                          bool skipWarnings);
    // The events that name a player the roster of their side does not hold, one line each as the scout
    // finds them in the chronology (side, time, kind), under a heading; empty when there are none.
    // Such an event is kept as it is: it only shows no player.
    QString CheckEventPlayers() const;
    // The warning that both sides carry one Id, naming the document (documentName, as the scout reads
    // it): the events name their side by its Id, so whose each one is cannot be told. Empty when the
    // Ids differ. Nothing is changed: which side an event was recorded for is not in the document.
    QString CheckSideIds(const QString& documentName) const;
    // Raises EVaultValidationError naming the first figure of the game (its quarter durations), its
    // quarters, teams or players beyond what a game holds.
    void CheckFigures() const;

    // The game document (a second XML declaration in it is repaired once on loading). An opened game
    // is unchanged and its clock stopped; one holding a figure no game can is refused before anything
    // is computed from it.
    void SaveToFile(const QString& fileName) override;
    void LoadFromFile(const QString& fileName) override;
    void SaveToBinaryFile(const QString& fileName) override;
    void LoadFromBinaryFile(const QString& fileName) override;
    // The document SaveToFile writes, in memory; the changed flag stays as it was.
    QByteArray SaveToXMLData() override;
    // A new game on the program's connector, loaded from a document of either form (told apart by its
    // first bytes) and with its event and throw types made again; it is unchanged. Whatever the loading
    // raises passes on, and no game is left behind: a game already open is never touched by a failed open.
    static TVaultPtr<TQXGame> OpenDocument(const QString& fileName);

protected:
    TQXGame() = default;
    void AfterCreate() override;

private:
    void AfterLoad();

    TQXViewLink<IQXScoreboardView> m_frameTabellone;
};

namespace MScoring {

// Registers the model's classes and their published properties (idempotent); the framework's
// start-up runs first.
void RegisterClasses();

// The shooting percentage of made and missed shots; -1 without shots.
double ShotPercentage(int made, int missed);
// A percentage as "0.0" with the locale's decimal separator; empty for a negative value.
QString FormatPercentage(double value);

} // namespace MScoring
