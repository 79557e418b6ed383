// What the ball-release and hand-off events ask of the multi-actor code:
// its release step, and for a player in a hand-off state whether the pair
// record is active with both partners and passes its partner test (the
// record's waiting flag is then cleared). Without multi-actor plays there
// is no step and no pair (0). Its code (or a test) installs the operations
// as a table. Main thread only.
#pragma once
#include <cstdint>

struct GAME_ACTOR;

struct MULTIANIM_HAND_OFF_OPS {
  void (*release_step)();
  int32_t (*test_hand_off_pair)(GAME_ACTOR* actor);
};
// The table is copied; null restores the world without them.
void MultiAnim_SetHandOffOps(const MULTIANIM_HAND_OFF_OPS* ops);

void MultiAnim_ReleaseStep();
int32_t MultiAnim_TestHandOffPair(GAME_ACTOR* actor);
