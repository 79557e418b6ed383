#include "gameplay/gametype/hooks/ball_events.h"

namespace ball_events_local {
GAMETYPE_BALL_EVENTS g_events{};
}
namespace BEL = ball_events_local;

void GameType_SetBallEvents(const GAMETYPE_BALL_EVENTS* events) {
  BEL::g_events = events ? *events : GAMETYPE_BALL_EVENTS{};
}
const GAMETYPE_BALL_EVENTS& GameType_GetBallEvents() { return BEL::g_events; }

void GameType_OnBallReleaseEvent(GAME_ACTOR* actor) {
  if (BEL::g_events.on_release) BEL::g_events.on_release(actor);
}

void GameType_OnBallCatchEvent(GAME_ACTOR* actor) {
  if (BEL::g_events.on_catch) BEL::g_events.on_catch(actor);
}
