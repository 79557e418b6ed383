// The court evaluation's situation record of each team, as the behaviour
// helpers end its slots: a mode word (3 while a slot situation runs) and
// per court slot the actor, its role (1, 4 and 5 are the ones the helpers
// clear), the role's time and mark, two queued moves, a done mark, the
// slot's timer and its partner. No code of the court evaluation fills the
// record: it holds what the helpers and tests write, cleared at game
// start. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct COURTEVAL_SITUATION_SLOT {
  GAME_ACTOR* actor;
  int32_t role;
  float time;
  int32_t mark;
  int32_t queued[2];
  int32_t done;
  float timer;
  GAME_ACTOR* partner;
};
struct COURTEVAL_SITUATION {
  int32_t mode;
  COURTEVAL_SITUATION_SLOT slots[5];  // court slots 1..5
};

// The record of the actor's team (home for an actor without one).
COURTEVAL_SITUATION* CourtEval_GetSituationRecord(const GAME_ACTOR* actor);
void CourtEval_ResetSituationRecords();
