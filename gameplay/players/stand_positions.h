// The per-kind stand positions of court-side actors, the players' event
// hooks and the reset hooks of the coach, bench and spectator lists as
// restarts use them. No kind has a stand position yet, and no hook has an
// owner yet: an event or reset reaches nobody. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;
struct TEAM_GAME_RECORD;

constexpr int32_t PLAYER_EVENT_RESET_POSITIONS = 24;

// 1 with the kind's stand point and heading; 0 (nothing written) none.
int32_t Player_GetKindStandPosition(const GAME_ACTOR* actor, float out_point[4], int32_t* out_heading);
// The gameplay event to every actor of the team / to one actor.
void Player_BroadcastEventHook(TEAM_GAME_RECORD* team, int32_t event);
void Player_DispatchEventHook(GAME_ACTOR* actor, int32_t event);
// The actor's own reset hook (coaches, bench and spectator list members).
void Player_RunResetHook(GAME_ACTOR* actor);
