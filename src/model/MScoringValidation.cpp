#include "model/MScoring.h"

#include "persistence/library/NVVaultMessages.h"
#include "platform/Exceptions.h"
#include "platform/StringList.h"
#include "platform/SysUtils.h"

#include <memory>

namespace {

const QString kLineBreak = QStringLiteral("\r\n");

void addRequired(TStringList* list, TObject* object, const QString& caption) {
    list->AddObject(Format(NVVaultMessages::MsgErrFieldRequired(), {caption}), object);
}

void addZero(TStringList* list, TObject* object, const QString& caption) {
    list->AddObject(Format(NVVaultMessages::MsgErrFieldZero(), {caption}), object);
}

// One question after the warnings: a blank, then whether to go on. After the warning lines, which end
// with a line break, the question opens a line of its own; after a roster size it closes the same line.
QString withConfirmation(const QString& warnings) {
    return warnings + QLatin1Char(' ') + QXConsts::MsgConfermaProsecuzione();
}

// A warning after those found before it starts a line of its own.
void addWarning(QString& warnings, const QString& warning) {
    if (!warnings.isEmpty() && !warnings.endsWith(kLineBreak)) warnings += kLineBreak;
    warnings += warning;
}

} // namespace

// --- checks of one object --------------------------------------------------------------------------------

void TQXGame::CheckValues(TStringList* errorList) {
    const struct {
        QString value;
        QString caption;
    } required[] = {{Season(), QXConsts::MsgStrStagione()},
                    {Competition(), QXConsts::MsgStrCampionato()},
                    {Turn(), QXConsts::MsgStrGiornata()},
                    {Place(), QXConsts::MsgStrLuogo()}};
    for (const auto& field : required)
        if (Trim(field.value).isEmpty()) addRequired(errorList, this, field.caption);
    if (Date_Time() == 0) addRequired(errorList, this, QXConsts::MsgStrDataOra());
    if (Regular_quarter_count() <= 0) addZero(errorList, this, QXConsts::MsgStrNumQuartiReg());
    // The roster size is captioned "substitutes", the players on court "players on court".
    if (Num_Players_Available() <= 0) addZero(errorList, this, QXConsts::MsgStrNumGioc());
    if (Num_Players() <= 0) addZero(errorList, this, QXConsts::MsgStrNumGiocDisp());
    if (Regular_Quarter_Duration() <= 0) addZero(errorList, this, QXConsts::MsgStrDurTempoReg());
    if (Extratime_Duration() <= 0) addZero(errorList, this, QXConsts::MsgStrDurTempoSuppl());
    if (Num_Players_Available() < Num_Players())
        errorList->AddObject(Format(NVVaultMessages::MsgErrFieldGreatherAnother(),
                                    {QXConsts::MsgStrNumGiocDisp(), QXConsts::MsgStrNumGioc()}),
                             this);
}

void TQXTeam::CheckValues(TStringList* errorList) {
    if (Trim(Description()).isEmpty()) addRequired(errorList, this, QXConsts::MsgStrNomeSquadra());
    if (Trim(Lable()).isEmpty()) addRequired(errorList, this, QXConsts::MsgStrSigla());
    if (Jersey_Color() == Number_Color())
        errorList->AddObject(Format(NVVaultMessages::MsgErrFieldsEqual(),
                                    {QXConsts::MsgStrColoreMaglia(), QXConsts::MsgStrNumMaglia()}),
                             this);
}

void TQXPlayer::CheckValues(TStringList* errorList) {
    if (Id().isEmpty()) addRequired(errorList, this, QXConsts::MsgStrCodice());
    if (Number() < 0) addRequired(errorList, this, QXConsts::MsgStrNumMaglia());
    if (PlayerSurname().isEmpty()) addRequired(errorList, this, QXConsts::MsgStrCognomeGioc());
    if (PlayerName().isEmpty()) addRequired(errorList, this, QXConsts::MsgStrNomeGioc());
}

void TQXScoring::CheckValues(TStringList* errorList) {
    TNVVaultObject::CheckValues(errorList);
}

void TQXTeam::CheckPlayers(TStringList* errors, TStringList* warnings) const {
    for (int i = 0; i < PlayersCount(); ++i) {
        TQXPlayer* first = Players(i);
        for (int j = i + 1; j < PlayersCount(); ++j) {
            const TQXPlayer* second = Players(j);
            if (SameText(first->Id(), second->Id()))
                errors->AddObject(
                    Format(QXConsts::MsgErrStessoCodice(), {first->Description(), second->Description()}),
                    first);
            if (SameText(first->Description(), second->Description()))
                errors->AddObject(Format(QXConsts::MsgErrStessoNome(), {first->Id(), second->Id()}), first);
            // the scout tells the two apart by their names; the codes are the program's own
            if (first->Number() == second->Number())
                warnings->AddObject(
                    Format(QXConsts::MsgErrStessaMaglia(),
                           {first->Description(), second->Description(), QString::number(first->Number())}),
                    first);
        }
    }
}

void TQXPlayer::CheckUniqueId() const {
    const TQXTeam* team = Team();
    if (!team) return;
    for (int i = 0; i < team->PlayersCount(); ++i) {
        const TQXPlayer* other = team->Players(i);
        if (other != this && other->Id() == Id())
            throw EDatabaseError(
                Format(NVVaultMessages::MsgErrIdAlreadyExist(), {Id(), other->Description()}));
    }
}

// --- checks before play ----------------------------------------------------------------------------------

// The warnings are added to the message rather than put in its place: a later one would hide an earlier
// one, and the scout's "Yes" would accept what he never read. The page turns to the roster's with the
// first warning only, so that "No" shows where the first one is mended.
bool TQXGame::CheckTeamPlayers(TQXTeam* team, TContext teamContext, QString& message, TContext& context,
                               bool skipWarnings) {
    TStringList* errors = ErrorList();
    const auto warnings = std::make_unique<TStringList>();
    team->CheckPlayers(errors, warnings.get());
    if (errors->Count() > 0) {
        // Errors are what the scout must mend first: warnings and the roster size wait for them.
        message = Format(QXConsts::MsgErrDatiGiocatori(), {errors->Text()});
        context = teamContext;
        return false;
    }
    if (skipWarnings) return true;
    const bool first = message.isEmpty();
    if (warnings->Count() > 0)
        addWarning(message, Format(QXConsts::MsgErrDatiGiocatori(), {warnings->Text()}));
    const int players = team->PlayersCount();
    const int available = Num_Players_Available();
    if (players != available) {
        const QString format =
            players > available ? QXConsts::MsgErrNumPlusDisp() : QXConsts::MsgErrNumInfDisp();
        // the roster size named as the set-up's field reads
        addWarning(message,
                   Format(format, {team->Description(), players, available, QXConsts::MsgStrNumGioc()}));
    }
    if (first && !message.isEmpty()) context = teamContext;
    return true;
}

void TQXGame::CheckBeforePlay(QString& message, TContext& context, bool skipWarnings) {
    message.clear();
    TStringList* errors = ErrorList();
    errors->Clear();

    CheckValues(errors);
    if (errors->Count() > 0) {
        message = Format(QXConsts::MsgErrDatiPartita(), {errors->Text()});
        context = cxGame;
        return;
    }
    Team()->CheckValues(errors);
    if (errors->Count() > 0) {
        message = Format(QXConsts::MsgErrDatiSquadra(), {errors->Text()});
        context = cxOwnTeam;
        return;
    }
    // From here on until an error, the message gathers the warnings of the rosters.
    if (!CheckTeamPlayers(Team(), cxOwnPlayers, message, context, skipWarnings)) return;
    Opponents()->CheckValues(errors);
    if (errors->Count() > 0) {
        message = Format(QXConsts::MsgErrDatiAvversario(), {errors->Text()});
        context = cxOpponent;
        return;
    }
    if (DoubleTeam() && !CheckTeamPlayers(Opponents(), cxOppPlayers, message, context, skipWarnings)) return;

    const TQXTeam* team = Team();
    const TQXTeam* opponents = Opponents();
    if (SameText(team->Description(), opponents->Description()))
        errors->AddObject(QXConsts::MsgNomiIncompatibili(), this);
    if (team->Jersey_Color() == opponents->Jersey_Color())
        errors->AddObject(QXConsts::MsgColoriMaglieIncompatibili(), this);
    if (SameText(team->Lable(), opponents->Lable()))
        errors->AddObject(QXConsts::MsgSigleIncompatibili(), this);
    if (errors->Count() > 0) {
        message = Format(QXConsts::MsgErrDatiSquadre(), {errors->Text()});
        context = cxOpponent;
        return;
    }
    if (!message.isEmpty()) message = withConfirmation(message);
}

// --- checks of an opened game ----------------------------------------------------------------------------

QString TQXGame::CheckEventPlayers() const {
    QStringList lines;
    for (int i = 0; i < EventsCount(); ++i) {
        const TQXEvent* event = Events(i);
        if (event->IdPlayer().isEmpty() || event->Player()) continue;
        // a side the document names by a code neither team has is told by that code
        QString team = event->TeamAsString();
        if (team.isEmpty()) team = event->IdTeamPlayer();
        lines << Format(QXConsts::MsgEventoSenzaGiocatore(),
                        {team, event->TempoAsString(), event->KindText()});
    }
    if (lines.isEmpty()) return {};
    return Format(QXConsts::MsgEventiSenzaGiocatore(), {lines.join(kLineBreak)});
}

QString TQXGame::CheckSideIds(const QString& documentName) const {
    // compared as the events are matched to their side: exactly
    const QString id = Team()->Id();
    if (id != Opponents()->Id()) return {};
    return Format(QXConsts::MsgSquadreStessoCodice(), {documentName, id});
}
