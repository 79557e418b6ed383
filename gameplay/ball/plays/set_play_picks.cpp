#include "gameplay/ball/plays/set_play_picks.h"

#include "gameplay/actors/offence/set_play.h"
#include "gameplay/actors/core/game_actor.h"
#include "gameplay/ball/core/game_ball.h"
#include "gameplay/ball/plays/play_calls.h"
#include "gameplay/ball/plays/play_state.h"

// A small game's call is Ball_CallPlay's, but no small game calls one
// yet: a set play in a street game can leave its holder in the options
// wait for good (his first receiver never seen open, and no shot clock).
uint32_t SetPlay_PickSmallGame(const TEAM_GAME_RECORD*) { return 0; }
GAME_ACTOR* SetPlay_FindFocusPlayer(const TEAM_GAME_RECORD* team, int32_t) {
  const GAME_BALL* ball = Ball_GetCurrentBall();
  GAME_ACTOR* h = ball ? ball->holder : nullptr;
  return h && team && h->team == team && h->kind == ACTOR_KIND_PLAYER ? h : nullptr;
}
uint32_t SetPlay_ChooseForPlayer(const TEAM_GAME_RECORD*, GAME_ACTOR* player, int32_t) {
  return Ball_CallPlayForPlayer(player);
}
GAME_ACTOR* SetPlay_FindIsolationCandidate(const TEAM_GAME_RECORD*, int32_t) { return nullptr; }
GAME_ACTOR* SetPlay_FindPostCandidate(const TEAM_GAME_RECORD*, int32_t) { return nullptr; }

int32_t SetPlay_GetFirstSpot(const PLAY_RECORD* row, float out[2]) {
  if (!row || !out) return 0;
  out[0] = static_cast<float>(row->spots[0][0]);
  out[1] = static_cast<float>(row->spots[0][1]);
  return 1;
}

void SetPlay_DecodeSteps(PLAY_STATE* block, const PLAY_RECORD* row, float x_factor, float z_factor) {
  if (block && row) Ball_InitPlayState(block, row, x_factor, z_factor);
}
