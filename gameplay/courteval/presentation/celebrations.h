// The court evaluation's celebrations: three tables of animations by kind
// (0, 1 after a contest dunk, 2), of which a start picks one entry at random
// (the game's draws) among those that resolve and plays it in the
// celebration move state (gameplay/reactions/special_states.h). The tables
// name clips: the program's rows are the default clip set's fist pump and
// idles. A kind outside 0..2 or a table without a resolving entry starts
// nothing. Main thread only.
#pragma once
#include <cstdint>

#include "gameplay/anim/clip/anim_ref.h"

struct GAME_ACTOR;

constexpr int32_t COURTEVAL_CELEBRATION_KINDS = 3;

struct COURTEVAL_CELEBRATION_TABLE {
  ANIM_REF* entries;
  int32_t count;
};
// Kind 0..2's table (a test may install its own); null outside.
COURTEVAL_CELEBRATION_TABLE* CourtEval_GetCelebrationTable(int32_t kind);
void CourtEval_RestoreCelebrationTables();
// 1 when the actor was switched into a celebration.
int32_t CourtEval_StartCelebration(GAME_ACTOR* actor, int32_t kind);
