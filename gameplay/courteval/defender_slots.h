// Court evaluation's defender record of each court slot 1..5: the last
// spot the slot's defender was sent to and when, the opponent he last
// guarded, the spot's tag word and the near-basket copy. The defence
// behaviours and their launchers write them; the records are kept for real
// and cleared with the module's game-start reset. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct COURTEVAL_DEFENDER_SLOT {
  float spot[4];
  GAME_ACTOR* tracked_opponent;
  uint32_t tag;
  float spot_time;  // gameplay time the spot was last set
  int32_t near_basket;
};

// The record of court slot 1..5; null for any other slot.
COURTEVAL_DEFENDER_SLOT* CourtEval_GetDefenderSlot(int32_t court_slot);
void CourtEval_ResetDefenderSlots();
