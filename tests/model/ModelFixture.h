#pragma once

#include "core/NVMultiLanguage.h"
#include "model/MScoring.h"
#include "model/QXFakeConnector.h"
#include "platform/FormatSettings.h"

#include <QObject>

#include <memory>

// What the model tests share: the registered model, English texts, invariant regional settings, and
// games and players made on the program's connector.
namespace ModelFixture {

inline std::unique_ptr<ScopedFormatSettings> Init() {
    MScoring::RegisterClasses();
    NVMultiLanguage::SetCurrentLanguage(mlEnglish);
    return std::make_unique<ScopedFormatSettings>(FormatSettings::Invariant());
}

// A test program on the model: what Init() sets up holds from its start to its end.
class ModelTest : public QObject {
protected:
    ModelTest() : m_settings(Init()) {}

private:
    std::unique_ptr<ScopedFormatSettings> m_settings;
};

template <class T> TVaultPtr<T> Make() {
    return TVaultPtr<T>(TVaultObject::Create<T>(QXFakeConnector::FakeConnector()));
}

// A player added to the team; the team owns it.
inline TQXPlayer* AddPlayer(TQXTeam* team, const QString& code, const QString& name = QString(),
                            const QString& surname = QString()) {
    TVaultPtr<TQXPlayer> player = Make<TQXPlayer>();
    player->SetId(code);
    player->SetPlayerName(name);
    player->SetPlayerSurname(surname);
    team->AddPlayer(player.get());
    return player.release();
}

// A game event filed in the game's current quarter.
inline TQXEvent* AddEvent(TQXGame* game, const QString& type, int eventTime, TQXPlayer* player = nullptr) {
    TVaultPtr<TQXEvent> event = Make<TQXEvent>();
    event->SetIdTipo(type);
    event->SetEventTime(eventTime);
    if (player) {
        event->SetIdPlayer(player->Id());
        event->SetIdTeamPlayer(player->Team()->Id());
    }
    game->GetCurrentQuarter()->AddEvent(event.get());
    return event.release();
}

} // namespace ModelFixture
