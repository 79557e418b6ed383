// The players' reactions read the world above gameplay: the director-event
// history's shoot, assist, shot-start and shot-outcome events (payload
// words naming a player are window offsets of the in-match rows), the
// affected player of a foul, a player's level (the rating-27 level the
// intro poses read), the crowd's momentum, the online game, the historic
// game and the rules' tie test. The rules keep no call code and
// no ring of recent play records, the behaviours no reaction or
// end-of-game behaviours and no result weight, the game mode no lead or
// side-tag setting and no historic year: those entries stay empty.
#include <cstdint>
#include <cstring>

#include "engine/memory/window.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/behavior/modules/module_services.h"
#include "gameplay/players/events/team_situation.h"
#include "gameplay/reactions/intro_poses.h"
#include "gameplay/reactions/reaction_tags.h"
#include "gameplay/rules/stats/rules_queries.h"
#include "gameplay/rules/state/scoring_state.h"
#include "league/game_mode/season/historic_matchups.h"
#include "presentation/events/play_events.h"
#include "presentation/replay/director_events.h"
#include "shell/main/wiring/gameplay_services.h"

namespace reaction_world_services_local {

uint32_t Word(const void* part, uint32_t offset) {
  uint32_t w = 0;
  if (part) std::memcpy(&w, static_cast<const uint8_t*>(part) + offset, sizeof w);
  return w;
}
GAME_ACTOR* ActorOfWord(uint32_t word) {
  const PLAYERDATA* row = word ? static_cast<const PLAYERDATA*>(Window_FromOffset(word)) : nullptr;
  return row ? Player_FindActorOfPlayer(row) : nullptr;
}
GAME_ACTOR* OutcomeShooter(const DIRECTOR_EVENT* e) { return e ? ActorOfWord(Word(e->part[0], 0)) : nullptr; }

}  // namespace reaction_world_services_local
namespace RWS = reaction_world_services_local;

void Main_InstallReactionWorldServices() {
  REACTION_WORLD_SERVICES w{};
  w.Replay_GetNewestShootPlayer = [] {
    const DIRECTOR_EVENT* e = Replay_FindEvent(DIRECTOR_EVENT_SHOOT);
    return e ? RWS::ActorOfWord(RWS::Word(e->part[1], 0)) : nullptr;
  };
  // The assist counts while the event after it is the newest shot outcome
  // and that outcome is the current shooter's.
  w.Replay_GetAssister = []() -> GAME_ACTOR* {
    const DIRECTOR_EVENT* a = Replay_FindEvent(DIRECTOR_EVENT_ASSIST);
    const DIRECTOR_EVENT* o = Replay_FindEvent(DIRECTOR_EVENT_SHOT_OUTCOME);
    if (!a || !o || Replay_GetNewerEvent(a) != o) return nullptr;
    const GAME_BALL* ball = Ball_GetCurrentBall();
    GAME_ACTOR* shooter = RWS::OutcomeShooter(o);
    if (!ball || !shooter || shooter != ball->shooter) return nullptr;
    return RWS::ActorOfWord(RWS::Word(a->part[0], 0));
  };
  w.Replay_GetShotInitiated = [](GAME_ACTOR** player, int32_t* second_word) -> int32_t {
    const DIRECTOR_EVENT* e = Replay_FindEvent(DIRECTOR_EVENT_SHOT_INITIATED);
    if (!e) return 0;
    if (player) *player = RWS::ActorOfWord(RWS::Word(e->part[1], 0));
    if (second_word) *second_word = static_cast<int32_t>(RWS::Word(e->part[1], 4));
    return 1;
  };
  w.Replay_GetNewestShotOutcome = [](REACTION_SHOT_OUTCOME* out) -> int32_t {
    const DIRECTOR_EVENT* e = Replay_FindEvent(DIRECTOR_EVENT_SHOT_OUTCOME);
    if (!e || !e->part[0] || !out) return 0;
    PRESENTATION_SHOT_OUTCOME o{};
    std::memcpy(&o, e->part[0], sizeof o);
    *out = REACTION_SHOT_OUTCOME{};
    out->shooter = RWS::ActorOfWord(o.shooter);
    out->made = o.made;
    out->points = o.points;
    out->counted = o.made;  // made flag A: the basket counted
    out->age = Replay_GetEventClock() - e->game_time;
    return 1;
  };
  // The fouled player of the last whistle: its second pair's first.
  w.Rules_GetAffectedPlayer = [] { return Rules_GetScoringState()->whistle_second_pair[0]; };
  w.Rules_IsTieGame = &Rules_IsTieGame;
  w.Rules_GetPlayerLevel = &GameType_GetPoseLevel;
  w.Audio_GetCrowdMomentum = &Behavior_GetCrowdMomentum;
  w.Online_IsNetworkGame = &Behavior_IsOnlineGame;
  w.GameMode_GetHistoricGameIndex = &GameMode_GetHistoricGameIndex;
  w.GameMode_GetHistoricYear = &GameMode_GetHistoricEraYear;
  GameType_SetReactionWorldServices(&w);
}
