/*
 * Runs the end of gameplay as one fixed sequence: flags and records are reset first, then the
 * releases of kReleases run if asked for, then the timer root is detached, and last comes the end
 * of one practice option. Every step goes through Call, which reports its name to an optional
 * trace before running it. The trace pointer is the only state kept here.
 */
#include "gameplay/ball/flow/ball_end.h"

#include "gameplay/actors/core/actor_controller.h"
#include "gameplay/actors/core/actor_rumble.h"
#include "gameplay/coach/courtside_crowd.h"
#include "gameplay/coach/shot_zones.h"
#include "gameplay/actors/collision/collision_world.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/anim/state/game_timer.h"
#include "gameplay/ball/core/ball_game_order.h"
#include "gameplay/players/drills/drill_flow.h"
#include "gameplay/players/order/game_order.h"
#include "gameplay/players/ratings/player_rating.h"
#include "gameplay/players/replay/replay_codecs.h"
#include "gameplay/players/sideline/side_records.h"
#include "gameplay/rules/state/rules_game_order.h"
#include "league/game_mode/settings/game_settings.h"

namespace ball_end_local {

void (*g_trace)(const char*) = nullptr;

// The name goes out before the step runs, so if a step does not return, the last name traced is
// that step.
void Call(const char* name, void (*f)()) {
  if (g_trace) g_trace(name);
  f();
}

// The releases in the match end's order.
constexpr struct {
  // The name serves the trace alone; the order of the rows is the order of release, so moving a
  // row changes the sequence.
  const char* name;
  void (*release)();
} kReleases[] = {
    {"Actor_ReleaseSpectators", &Actor_ReleaseSpectators},
    {"Actor_ReleaseKind13", &Actor_ReleaseKind13},
    {"GameType_ReleaseAnnouncers", &GameType_ReleaseAnnouncers},
    {"GameType_ReleaseSpectators", &GameType_ReleaseSpectators},
    {"Actor_ReleaseBallBoys", &Actor_ReleaseBallBoys},
    {"Actor_ReleaseMopBoys", &Actor_ReleaseMopBoys},
    {"Actor_ReleaseCameraOperators", &Actor_ReleaseCameraOperators},
    {"Actor_ReleaseMascots", &Actor_ReleaseMascots},
    {"Actor_ReleaseCheerleaders", &Actor_ReleaseCheerleaders},
    {"Actor_ReleaseReferees", &Actor_ReleaseReferees},
    {"Actor_ReleasePlayerActors", &Actor_ReleasePlayerActors},
    {"Actor_ReleaseBenchActors", &Actor_ReleaseBenchActors},
    {"Actor_ReleaseSecondCoaches", &Actor_ReleaseSecondCoaches},
    {"Actor_ReleaseCoaches", &Actor_ReleaseCoaches},
};

}  // namespace ball_end_local

// The pointer stays in force for later ends until it is set again; null turns the trace off.
void Ball_SetEndGameplayTrace(void (*trace)(const char* name)) { ball_end_local::g_trace = trace; }

void Ball_EndGameplay(int32_t release) {
  using ball_end_local::Call;
  // Two writes share one traced name; the lambda captures nothing, which lets it turn into the
  // plain function pointer Call takes.
  Call("game flags", [] {
    Player_SetGameFlags(0, 0);
    Player_GetGameOrderGlobals()->tip_off_flag = 0;
  });
  Call("rules four-word record", &Rules_ResetFourWordRecord);
  Call("ball hold record", &Ball_ResetHoldRecord);
  Call("Player_ResetDrinkProp", &Player_ResetDrinkProp);
  Call("Player_FreeReplayModelSlots", &Player_FreeReplayModelSlots);
  Call("Player_ReleaseModelParts", &Player_ReleaseModelParts);
  Call("Actor_ClearCollisionWorld", &Actor_ClearCollisionWorld);
  Call("Actor_ResetRumble", &Actor_ResetRumble);
  Call("Actor_ClearSingleUserMode", &Actor_ClearSingleUserMode);
  Call("GameType_ClearShotZoneMap", &GameType_ClearShotZoneMap);
  // With 0 none of the table's releases is called, while the resets above and the steps below
  // still run.
  if (release)
    for (const auto& r : ball_end_local::kReleases) Call(r.name, r.release);
  Call("GameTimer_DetachRoot", &GameTimer_DetachRoot);
  // Only option 6 has an end so far; the multi-actor practices have none.
  if (GameMode_GetPlayType() == 3 && GameMode_GetPlayTypeOption() == 6)
    Call("Player_EndPracticeOption6", &Player_EndPracticeOption6);
}
