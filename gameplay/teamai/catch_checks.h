// The team AI's two checks on a pass between team-mates: can the receiver
// catch it, and does the pass of a given kind fit. Until the checks are
// handed in (TeamAI_SetCatchChecks) nobody can catch and no pass fits.
// Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct TEAMAI_CATCH_CHECKS {
  int32_t (*can_catch)(GAME_ACTOR* passer, GAME_ACTOR* receiver);
  int32_t (*can_pass_to)(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t pass_kind);
};
// The table is copied; null restores the world in which nothing fits.
void TeamAI_SetCatchChecks(const TEAMAI_CATCH_CHECKS* checks);
const TEAMAI_CATCH_CHECKS& TeamAI_GetCatchChecks();

int32_t TeamAI_CanCatch(GAME_ACTOR* passer, GAME_ACTOR* receiver);
int32_t TeamAI_CanPassTo(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t pass_kind);
