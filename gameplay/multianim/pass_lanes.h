// What the multi-actor animations say about a pass between two players:
// whether its lane is clear, whether the receiver is too busy to take it
// and which pass kind it would be. No multi-actor animation runs yet, so
// none blocks a lane or keeps a receiver busy (every lane is clear, no
// receiver is busy) and every pass is kind 0. The multi-actor code, or a
// test, installs the answers as a table; null restores the world without
// them. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct MULTIANIM_PASS_LANES {
  int32_t (*is_lane_clear)(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag);
  int32_t (*is_busy_for_pass)(GAME_ACTOR* receiver);
};
// The table is copied; either entry may be null.
void MultiAnim_SetPassLanes(const MULTIANIM_PASS_LANES* lanes);

int32_t MultiAnim_IsPassLaneClear(GAME_ACTOR* passer, GAME_ACTOR* receiver, int32_t flag);
int32_t MultiAnim_IsBusyForPass(GAME_ACTOR* receiver);
int32_t MultiAnim_GetPassKind(GAME_ACTOR* passer, GAME_ACTOR* receiver);
