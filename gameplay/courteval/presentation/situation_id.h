// The presentation's situation id: which moment of play the director and
// the commentary show, worked out from the presentation's situation word,
// the game state and the rules' last shot. Nothing is kept here; the
// presentation, the rules' shot tests and the replay list are named
// entries of COURTEVAL_SITUATION_SERVICES (unset: word 0, no test holds).
// Main thread only.
#pragma once
#include <cstdint>

struct COURTEVAL_SITUATION_SERVICES {
  int32_t (*situation_word)();      // the presentation's situation word
  int32_t (*free_throw_state)();    // 1 while the rules' free-throw state is set
  int32_t (*last_shot_made)();      // the rules' made test of the last shot
  int32_t (*last_shot_missed)();    // its missed test
  int32_t (*third_test)();          // the rules' third shot test
  // 1 when the replay list holds an event of kind 11 whose player record
  // is not flagged.
  int32_t (*replay_has_unflagged_kind11)();
};
// The table is copied; any entry may be null; null restores the empty world.
void CourtEval_SetSituationServices(const COURTEVAL_SITUATION_SERVICES* services);
const COURTEVAL_SITUATION_SERVICES& CourtEval_GetSituationServices();

// Game state 10 with the word 0, 1 or 7: 2 for the first team record on
// offence, 3 for the second. Game state 14 or the free-throw state, by the
// last shooter's team (first / second): 10 / 12 made, 9 / 13 missed, else
// 8 / 11. The word 5, by the offence: 16 / 18 made, 15 / 19 missed, else
// 14 / 17. Otherwise 4 made, 5 missed; with the word 6, 21 (20 with an
// unflagged kind-11 replay event); 20 when the third test holds; else the
// word when it is 2 or 3, otherwise 0.
int32_t CourtEval_GetSituationId();
