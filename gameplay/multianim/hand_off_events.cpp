#include "gameplay/multianim/hand_off_events.h"

namespace hand_off_events_local {
MULTIANIM_HAND_OFF_OPS g_ops{};
}
namespace HOEL = hand_off_events_local;

void MultiAnim_SetHandOffOps(const MULTIANIM_HAND_OFF_OPS* ops) { HOEL::g_ops = ops ? *ops : MULTIANIM_HAND_OFF_OPS{}; }

void MultiAnim_ReleaseStep() {
  if (HOEL::g_ops.release_step) HOEL::g_ops.release_step();
}

int32_t MultiAnim_TestHandOffPair(GAME_ACTOR* actor) {
  return HOEL::g_ops.test_hand_off_pair && actor ? HOEL::g_ops.test_hand_off_pair(actor) : 0;
}
